#pragma once

#include <QAbstractButton>
#include <QImage>

// A tile a person picks from a row of tiles: a picture, a name in bold and a description
// below it, on the background colour of its state; the chosen tile has a blue frame. It
// is a button whose accessible name is its name.
class TTile : public QAbstractButton
{
    Q_OBJECT

public:
    explicit TTile(QWidget* Parent = nullptr);

    void Show(const QString& Name, const QString& Description, const QImage& Picture,
              const QColor& Background);
    QString Name() const { return text(); }
    QSize sizeHint() const override { return v_Size; }
    void SetTileSize(const QSize& Size);

Q_SIGNALS:
    void DoubleClicked();

protected:
    void paintEvent(QPaintEvent* Event) override;
    void mouseDoubleClickEvent(QMouseEvent* Event) override;

private:
    QString v_Description;
    QImage v_Picture;
    QColor v_Background = Qt::white;
    QSize v_Size{200, 96};
};
