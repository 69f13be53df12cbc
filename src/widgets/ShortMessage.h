#pragma once

#include <QColor>
#include <QLabel>
#include <QStringList>

class QFontMetrics;

// A message strip as high as the lines of its text: the main window's error strip and its
// hover-help strip. The label holds the message's whole text; it is drawn wrapped at the
// strip's width (WrapLines), so that the height follows the lines actually shown.
class TFrm_ShortMessage : public QLabel
{
    Q_OBJECT

public:
    explicit TFrm_ShortMessage(QWidget* Parent = nullptr);

    // Message MsgNr with its parameters; the strip is visible exactly when MsgNr is not 0.
    void ShowErrorMessage(int MsgNr, const QStringList& Params = {});
    // A text that is no numbered message (an error's own text, a hover help).
    void ShowText(const QString& Text);
    // Empties the strip; it keeps its visibility.
    void ClearMessage();
    void SetColor(const QColor& MsgColor, const QColor& Background);
    // Wraps the text again at the strip's present width.
    void ResizeMessage();
    // Lines kept free even when the text needs fewer, so that a strip that is always
    // shown does not move the screen above it at every text.
    void SetMinimumLines(int Lines);

    QStringList Lines() const { return v_Lines; }

    // The lines Text takes at Width: each the longest beginning of the rest that fits, cut
    // after the last blank that still fits; when no blank fits, cut at the last character
    // that fits (at least one character per line).
    static QStringList WrapLines(const QString& Text, const QFontMetrics& Metrics, int Width);

protected:
    void paintEvent(QPaintEvent* Event) override;
    void resizeEvent(QResizeEvent* Event) override;

private:
    void Rewrap();

    QStringList v_Lines;
    QColor v_TextColor;
    int v_MinimumLines = 0;
};
