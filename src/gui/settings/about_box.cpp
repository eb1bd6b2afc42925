/*
 * Builds the fixed-size About box: the widgets are placed by pixel, and FormCreate() then puts in
 * the translated texts. A left click on the home-page label reaches Label2Click() through an event
 * filter and runs the visitHomepage callback, which the creator of the box may set. The text
 * lookup is held by reference and must outlive the box.
 */
#include "gui/settings/about_box.h"

#include "core/app/program_version.h"
#include "core/settings/text_lookup.h"
#include "gui/common/icon_set.h"
#include "gui/settings/dialog_look.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>

TForm5::TForm5(const TextLookup& texts, const QString& homePage, QWidget* parent)
    : QDialog(parent), m_texts(texts)
{
    setObjectName(QStringLiteral("Form5"));
    setWindowTitle(QStringLiteral("About Quellary"));
    MakeFixedDialog(*this, QSize(kClientWidth, kClientHeight));

    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("Image1"));
    picture->setPixmap(NamedIcon(kProgramIconName).pixmap(64, 64));
    picture->setGeometry(24, 24, 64, 64);

    ProductName = new QLabel(QStringLiteral("Quellary"), this);
    ProductName->setObjectName(QStringLiteral("Label1"));
    QFont heavy(QStringLiteral("Arial Black"));
    // A size in pixels keeps the name within its 40-pixel-high label whatever the screen's font
    // resolution is.
    heavy.setPixelSize(27);
    heavy.setWeight(QFont::Black); // where Arial Black is missing, the heaviest sans
    ProductName->setFont(heavy);
    ProductName->setGeometry(112, 22, 270, 40);

    // The version line is built when the box is drawn, from the build's version.
    VersionLabel = new QLabel(VersionLine(), this);
    VersionLabel->setObjectName(QStringLiteral("VersionView1"));
    VersionLabel->setGeometry(114, 66, 270, 18);

    auto* homeCaption = new QLabel(QStringLiteral("Homepage:"), this);
    homeCaption->setObjectName(QStringLiteral("Label3"));
    homeCaption->setGeometry(114, 110, 60, 18);

    Label2 = new QLabel(homePage, this);
    Label2->setObjectName(QStringLiteral("Label2"));
    QPalette blue = Label2->palette();
    blue.setColor(QPalette::WindowText, QColor(0, 0, 255));
    Label2->setPalette(blue);
    Label2->setCursor(Qt::PointingHandCursor);
    Label2->setGeometry(176, 110, 210, 18);
    // QLabel has no signal for a plain click, so its mouse events are watched in eventFilter().
    Label2->installEventFilter(this);

    auto* rule = new QFrame(this);
    rule->setObjectName(QStringLiteral("Bevel1"));
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    rule->setGeometry(8, 160, kClientWidth - 16, 2);

    RxSpeedButton4 = new QPushButton(QStringLiteral("Ok"), this);
    RxSpeedButton4->setObjectName(QStringLiteral("RxSpeedButton4"));
    // Lined up with the right end of the rule above: 402 - 8 - 75 = 319, so the button ends at
    // 394, 8 pixels from the edge.
    RxSpeedButton4->setGeometry(kClientWidth - 8 - 75, 176, 75, 25);
    MakeFramedButton(*RxSpeedButton4);
    connect(RxSpeedButton4, &QPushButton::clicked, this, &TForm5::RxSpeedButton4Click);

    FormCreate();
}

void TForm5::FormCreate()
{
    if (!m_texts.TranslationActive)
        return;
    setWindowTitle(m_texts.LookupText(QStringLiteral("About")) + QStringLiteral(" Quellary"));
    RxSpeedButton4->setText(m_texts.LookupText(QStringLiteral("Ok")));
}

void TForm5::RxSpeedButton4Click()
{
    accept();
}

void TForm5::Label2Click()
{
    // An empty std::function throws when called, so a box without a callback ignores the click.
    if (visitHomepage)
        visitHomepage();
}

bool TForm5::eventFilter(QObject* watched, QEvent* event)
{
    // The event type is tested before the cast, which is valid only for mouse events. The event is
    // passed on to the base class even after a click.
    if (watched == Label2 && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
        Label2Click();
    return QDialog::eventFilter(watched, event);
}
