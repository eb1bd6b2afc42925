#pragma once

#include "core/settings/window_store.h"

#include <QCheckBox>
#include <QDialog>

class QLabel;
class QPushButton;
class TextLookup;
struct DocumentSettings;

// A check box that reports mouse-button releases and key presses, so that
// the window can tell a change by mouse from one by keyboard.
class TipCheckBox : public QCheckBox
{
    Q_OBJECT
public:
    using QCheckBox::QCheckBox;

signals:
    void mouseReleased();     // after the box took the click
    void keyPressed(int key); // every key; Enter goes no further

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Tip of the Day: one of fourteen usage tips, the next one at each opening.
// The number of the tip shown last is kept by the window's store (section
// "Tip") in the hidden label Label3, so the tips rotate across runs. The
// window's check box mirrors the "Show Tip Of Day At Startup" option and
// writes it only when the user clicks it with the mouse.
class TTipOfDay : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 350;
    static constexpr int kClientHeight = 264;

    TTipOfDay(const TextLookup& texts, DocumentSettings& settings, QWidget* parent = nullptr);

    // Help > Tip Of Day: the box shows the option's state, then the window opens.
    void OpenFromMenu();
    // Shows the window modally: the store restores the tip number, then the
    // window's activation advances the tip.
    void Open();

    QString tipNumber() const { return m_tipNumber; }
    QString tipText() const;

    QLabel* Label3;              // the tip number, hidden
    QLabel* TipText;             // hidden until the first tip is shown
    TipCheckBox* CheckBox1;      // "Show Tips on Startup"
    QPushButton* RxSpeedButton2; // "Next Tip"
    QPushButton* RxSpeedButton1; // "Close"

    void FormCreate();
    void FormActivate();
    void RxSpeedButton2Click();
    void RxSpeedButton1Click();
    void CheckBox1MouseUp();
    void CheckBox1KeyDown(int key);

protected:
    // Every way of closing saves the store, so the tip now shown is stored.
    void done(int result) override;

private:
    void buildControls();
    void advanceTip();
    void setTipNumber(const QString& number);

    const TextLookup& m_texts;
    DocumentSettings& m_settings;
    QStringList m_tips;
    QString m_tipNumber = QStringLiteral("1");
    WindowStore m_store;
    QLabel* m_heading = nullptr;
};
