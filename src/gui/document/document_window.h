#pragma once

#include <QMdiSubWindow>

#include <functional>

class Project;
class QAction;
class QMenu;
class StringGrid;

// The document window: the one MDI child, holding the table StringGrid1 of
// the project. It is never closed: its close button minimizes it. It shows
// the project; its table turns the user's input into the project's
// operations, where the rules live.
class QWidget;

// A window's title as the window system shows it: "[*]" becomes an asterisk
// while the window is marked modified, and nothing otherwise.
QString ShownTitle(const QWidget& window);

class TForm2 : public QMdiSubWindow
{
    Q_OBJECT
public:
    explicit TForm2(Project& project, QWidget* parent = nullptr);
    ~TForm2() override;

    Project& project() { return m_project; }

    // The caption is the project's title; an asterisk follows it while the
    // project holds unsaved changes (the window's "[*]" placeholder).
    void setCaption(const QString& title);
    // The caption as the window shows it, asterisk included.
    QString shownCaption() const;

    StringGrid* StringGrid1;
    QMenu* RxPopupMenu2;

    // Start-up hooks; null until those windows exist.
    std::function<void()> showTipOfDay;
    std::function<void()> runWizard;
    bool showWizardAtStartup = false;
    // The first showing, run once by start-up after the stored settings
    // were applied.
    void FormShow();

signals:
    void minimizedChanged(bool minimized); // FormResize
    void closeGranted();                   // its close button: the store saves

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void FormResize(Qt::WindowStates oldState, Qt::WindowStates newState);
    void showAs(bool minimized);

    Project& m_project;
};
