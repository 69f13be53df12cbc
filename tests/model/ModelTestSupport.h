#pragma once

#include "model/AppMeta.h"
#include "model/ImageControl.h"
#include "model/User.h"

#include <QColor>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// The application's schema with "ActiveUser" on the in-memory engine, the message table,
// the default preferences, a per-user data folder of this test run only, and a stored user.
class TModelTest : public ::testing::Test
{
protected:
    TModelTest();
    ~TModelTest() override;

    // An image control of the given size showing a Width x Height picture of one colour.
    static TImageControl Picture(int Width, int Height, const QColor& Color,
                                 const QSize& ControlSize = QSize(120, 80));
    // The number of stored records of table TID.
    int StoredCount(int TID) const;
    // A stored user with an empty client list.
    std::unique_ptr<Cls_User> NewUser(const QString& Email) const;
    // A client of v_User.
    Cls_Client* NewClient(const QString& Name, const TImageControl& Logo = {});
    // A project of a client, with a picture when given.
    static Cls_Project* NewProject(Cls_Client& Client, const QString& Name,
                                   const TImageControl& Picture = {});
    // Gives a project a content record holding Data.
    static void SetContent(Cls_Project& Project, const QByteArray& Data);

    std::unique_ptr<TAppMetaData> v_MetaData;
    std::unique_ptr<Cls_User> v_User;
};

// The message number an action raises, 0 when it raises nothing.
int RaisedMsgNr(const std::function<void()>& Action);
