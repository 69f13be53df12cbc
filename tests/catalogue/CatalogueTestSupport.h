#pragma once

#include "catalogue/IndirectData.h"
#include "catalogue/Product.h"
#include "model/AppMeta.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// A schema with an in-memory "Products" database and a catalogue built in the test: each
// product gets technical data of the same id, filled by the test, and goes into the
// catalogue's caches with Install.
class TCatalogueTest : public ::testing::Test
{
protected:
    using TFill = std::function<void(Cls_Product&, Cls_IndirectData&)>;

    static void SetUpTestSuite();
    void SetUp() override;
    void TearDown() override;

    // A supply product for the ceiling, tertiary offices, on sale from 2000 to 2099; Fill
    // changes what the test needs. Returns its id.
    int Add(const TFill& Fill);
    // Hands every product added since the last Install to the catalogue (which replaces
    // the products installed before) with today's date ToDayDB.
    void Install(const QString& ToDayDB = QStringLiteral("2024-03-07"));
    const Cls_Product& Product(int ID) const;
    // Add, Install and Product in one.
    const Cls_Product& Single(const TFill& Fill);

    std::unique_ptr<TAppMetaData> v_MetaData;

private:
    std::vector<std::unique_ptr<Cls_Product>> v_Products;
    std::vector<std::unique_ptr<Cls_IndirectData>> v_Data;
    int v_NextID = 1;
};
