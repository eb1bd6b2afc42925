#pragma once

#include <QDialog>

#include <functional>

class QLabel;
class QPushButton;
class TextLookup;

// The About box: the product name, the program's version and a link to the
// home page. A new box is made by every About command.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kClientWidth = 402;
    static constexpr int kClientHeight = 213;

    TForm5(const TextLookup& texts, const QString& homePage, QWidget* parent = nullptr);

    // What the home-page link runs: the Visit Homepage command.
    std::function<void()> visitHomepage;

    QLabel* ProductName;
    QLabel* VersionLabel;
    QLabel* Label2;              // the home-page link
    QPushButton* RxSpeedButton4; // "Ok"

    void FormCreate();
    void RxSpeedButton4Click();
    void Label2Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const TextLookup& m_texts;
};
