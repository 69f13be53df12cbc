#pragma once

#include <QObject>
#include <QStringList>

#include <mutex>

// The message table: item i-1 is message i, in the language the table was last brought to.
// Its items are translated like any screen's list (TFormTranslation::FormToTranslate).
class TFrm_Msgs : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE SetItems)

public:
    explicit TFrm_Msgs(QObject* Owner = nullptr);

    static constexpr int MessageCount = 714;

    QString GetUnicodeString(int MsgNr, const QStringList& TheParams = {}) const;

    // Registers this table as the source of TBaseMsg.
    void Install();

    QStringList Items() const;
    void SetItems(const QStringList& TheItems);

    // The English texts as shipped, message 1 first.
    static const QStringList& EnglishTexts();

private:
    // The loading thread reads messages (for its errors) while the main thread may
    // translate the table.
    mutable std::mutex v_Lock;
    QStringList v_Items;
};
