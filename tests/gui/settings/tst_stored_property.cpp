/*
 * Checks how settings turn into stored texts and back: integers, enumeration identifiers, sets,
 * fonts and the whole group of print settings. A property ties a name to a variable;
 * WriteProperties encodes the variables into the store and ReadProperties decodes the texts back
 * into them. The tests also plant and inspect raw texts through store and read, so that an encoder
 * and a decoder sharing the same mistake would still be noticed. The store is emptied before each
 * test, and a last test covers the conversion to and from Qt's fonts and colours.
 */
#include "common/temporary_settings.h"
#include "core/base/font_settings.h"
#include "core/settings/document_settings.h"
#include "core/settings/font_property.h"
#include "core/settings/print_settings.h"
#include "core/settings/settings_store.h"
#include "core/settings/stored_property.h"
#include "gui/settings/font_settings_qt.h"

#include <QtTest>

namespace {

// The position gives the bit: fsBold 1, fsItalic 2, fsUnderline 4, fsStrikeOut 8.
const QStringList kStyles{"fsBold", "fsItalic", "fsUnderline", "fsStrikeOut"};

// The print settings' 48 values with their starting texts, in stored order.
const QList<QPair<QString, QString>> kPrintDefaults = {
    {"Borders", "pbSingle"},
    {"BorderStyle", "psSolid"},
    {"Centered", "True"},
    {"ColumnSpacing", "0"},
    {"Date", "ppNone"},
    {"DateFormat", "dd/mm/yyyy"},
    {"FitToPage", "fpNever"},
    {"FixedHeight", "0"},
    {"FixedWidth", "0"},
    {"FontCharset", "1"},
    {"FontColor", "-2147483640"},
    {"FontHeight", "-16"},
    {"FontName", "Arial"},
    {"FontPitch", "fpDefault"},
    {"FontSize", "12"},
    {"FontStyle", "[]"},
    {"FooterFontCharset", "1"},
    {"FooterFontColor", "-2147483640"},
    {"FooterFontHeight", "-13"},
    {"FooterFontName", "Times New Roman"},
    {"FooterFontPitch", "fpDefault"},
    {"FooterFontSize", "10"},
    {"FooterFontStyle", "[]"},
    {"FooterSize", "0"},
    {"HeaderFontCharset", "1"},
    {"HeaderFontColor", "-2147483640"},
    {"HeaderFontHeight", "-19"},
    {"HeaderFontName", "Arial"},
    {"HeaderFontPitch", "fpDefault"},
    {"HeaderFontSize", "14"},
    {"HeaderFontStyle", "[]"},
    {"HeaderSize", "20"},
    {"JobName", ""},
    {"LeftSize", "20"},
    {"Orientation", "poPortrait"},
    {"PageNr", "ppBottomRight"},
    {"PageNumSep", "/"},
    {"PagePrefix", "page"},
    {"PageSuffix", ""},
    {"RepeatFixedCols", "False"},
    {"RepeatFixedRows", "True"},
    {"RightSize", "20"},
    {"RowSpacing", "0"},
    {"Time", "ppNone"},
    {"Title", "ppTopCenter"},
    {"TitleText", "Quellary"},
    {"UseFixedHeight", "False"},
    {"UseFixedWidth", "False"},
};

// Names are joined without a separator, so the title is stored as StringGrid1_PrintSettingsTitle.
const QString kPrintPrefix = QStringLiteral("StringGrid1_PrintSettings");

// The fallback text tells a value that is absent from one that is stored empty, which
// emptyTextIsWrittenEmptyOtherIsNot depends on.
QString read(const QString& name)
{
    return SettingsStore().ReadValue(kPropertiesSection, name, QStringLiteral("<missing>"));
}

// Plants a text without going through a property, so a test can store what no encoder would write.
void store(const QString& name, const QString& text)
{
    SettingsStore().WriteValue(kPropertiesSection, name, text);
}

} // namespace

class TestStoredProperty : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls this before each data row too. The rows of fontSize need it: "height alone"
    // would fail if the size of the row before were still stored.
    void init() { TemporarySettings::clear(); }

    void decodeInteger_data();
    void decodeInteger();
    void enumerationsReadByIdentifier_data();
    void enumerationsReadByIdentifier();
    void sets_data();
    void sets();
    void objectMembersInAlphabeticalOrder();
    void fontRoundTripWithExactNames();
    void fontSize_data();
    void fontSize();
    void printSettingsNamesOrderAndDefaults();
    void printSettingsRoundTrip();
    void emptyTextIsWrittenEmptyOtherIsNot();
    void qfontConversion();

private:
    TemporarySettings m_settings;
};

// The whole text must be a decimal number that fits an int; otherwise the result is 0. "12abc" is
// therefore 0 and not 12, and a failed decoding looks the same as a stored "0".
void TestStoredProperty::decodeInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");
    QTest::newRow("plain") << "20" << 20;
    // Eight above the lowest int, so it still fits. The print settings' font colours start with
    // this value, so it has to decode exactly.
    QTest::newRow("top bit") << "-2147483640" << -2147483640;
    QTest::newRow("word") << "abc" << 0;
    QTest::newRow("trailing junk") << "12abc" << 0;
    QTest::newRow("hex is no decimal") << "0x10" << 0;
    QTest::newRow("too large") << "99999999999" << 0;
    QTest::newRow("empty") << "" << 0;
}

void TestStoredProperty::decodeInteger()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    QCOMPARE(DecodeInteger(text), expected);
}

// Unlike integers, an unreadable identifier does not fall back to 0 but leaves the variable as it
// was. Letter case and surrounding blanks do not matter. "3" would be a valid ordinal, yet only
// identifiers count.
void TestStoredProperty::enumerationsReadByIdentifier_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("expected"); // starting from ppTopRight (2)
    QTest::newRow("exact") << "ppBottomLeft" << 4;
    QTest::newRow("other case") << "PPBOTTOMCENTER" << 6;
    QTest::newRow("blanks") << "  ppNone " << 0;
    QTest::newRow("unknown leaves it") << "ppMiddle" << 2;
    QTest::newRow("number leaves it") << "3" << 2;
    QTest::newRow("empty leaves it") << "" << 2;
}

void TestStoredProperty::enumerationsReadByIdentifier()
{
    QFETCH(QString, stored);
    QFETCH(int, expected);
    PrintSettings settings;
    // A start that is neither 0 nor any of the values read below, so "left alone" cannot be
    // mistaken for "reset".
    settings.title = PrintPosition::TopRight;
    store(kPrintPrefix + "Title", stored);
    ReadProperties(SettingsStore(), kPropertiesSection,
                   {PrintSettingsProperty(kPrintPrefix, settings)});
    QCOMPARE(int(settings.title), expected);
}

// Brackets, commas and blanks only separate words, and unknown words are skipped without spoiling
// the rest: "[fsBold, heavy,,fsItalic]x" gives 1 + 2 = 3. Writing always follows the order of
// kStyles, so "[fsStrikeOut,fsBold]", 8 + 1 = 9, comes back with fsBold first.
void TestStoredProperty::sets_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<unsigned>("members");
    QTest::addColumn<QString>("rewritten");
    QTest::newRow("empty set") << "[]" << 0u << "[]";
    QTest::newRow("declaration order") << "[fsStrikeOut,fsBold]" << 9u << "[fsBold,fsStrikeOut]";
    QTest::newRow("blanks, no brackets")
        << "fsItalic  fsUnderline" << 6u << "[fsItalic,fsUnderline]";
    QTest::newRow("junk words ignored")
        << "[fsBold, heavy,,fsItalic]x" << 3u << "[fsBold,fsItalic]";
    QTest::newRow("other case") << "[FSBOLD]" << 1u << "[fsBold]";
    QTest::newRow("nothing known") << "bold" << 0u << "[]";
}

void TestStoredProperty::sets()
{
    QFETCH(QString, text);
    QFETCH(unsigned, members);
    QFETCH(QString, rewritten);
    QCOMPARE(DecodeSet(text, kStyles), members);
    // Encodes the expected members, not the decoded ones, so the two directions are checked
    // independently.
    QCOMPARE(EncodeSet(members, kStyles), rewritten);
}

// Members are given as zed, Beta, alpha and must come out sorted without regard to case. Sorting
// by character code would put "Beta" before "alpha".
void TestStoredProperty::objectMembersInAlphabeticalOrder()
{
    int b = 0, c = 0;
    QString a;
    const PropertyList list{
        ObjectProperty("X_Obj", {IntegerProperty("zed", c), IntegerProperty("Beta", b),
                                 TextProperty("alpha", a)})};
    QStringList names;
    for (const StoredValue& value : FlattenedValues(list))
        names << value.name;
    QCOMPARE(names, QStringList({"X_Objalpha", "X_ObjBeta", "X_Objzed"}));
}

void TestStoredProperty::fontRoundTripWithExactNames()
{
    // A height of -13 means 13 pixels. At 96 pixels per inch that is 13 * 72 / 96 = 9.75, stored
    // as size 10; reading gives 10 * 96 / 72 = 13.3, so -13 again and an exact round trip.
    FontSettings font = MakeFont("Courier New", -13);
    font.charset = 0;
    font.color = 255;
    font.pitch = FontPitch::Fixed;
    font.style = FontBold | FontUnderline;
    {
        // The inner block ends this store after the sync, so the checks read through stores of
        // their own.
        SettingsStore s;
        WriteProperties(s, kPropertiesSection, {FontProperty("StringGrid1_Font", font)});
        s.sync();
    }
    const QStringList expectedNames{"StringGrid1_FontCharset", "StringGrid1_FontColor",
                                    "StringGrid1_FontHeight",  "StringGrid1_FontName",
                                    "StringGrid1_FontPitch",   "StringGrid1_FontSize",
                                    "StringGrid1_FontStyle"};
    QCOMPARE(TemporarySettings::namesInSection("Properties"), expectedNames);
    const QStringList expectedTexts{
        "0", "255", "-13", "Courier New", "fpFixed", "10", "[fsBold,fsUnderline]"};
    for (int i = 0; i < expectedNames.size(); ++i)
        QCOMPARE(read(expectedNames[i]), expectedTexts[i]);

    FontSettings restored;
    ReadProperties(SettingsStore(), kPropertiesSection,
                   {FontProperty("StringGrid1_Font", restored)});
    QCOMPARE(restored, font);
}

// A usable size decides over the height: 12 points are 12 * 96 / 72 = 16 pixels, or 20 at 120
// pixels per inch. Without one the height counts, and if that is unusable too the font keeps its
// starting -9.
void TestStoredProperty::fontSize_data()
{
    QTest::addColumn<int>("pixelsPerInch");
    QTest::addColumn<QString>("height"); // null: not stored
    QTest::addColumn<QString>("size");   // null: not stored
    QTest::addColumn<bool>("tableFont"); // sizes brought within 6 to 72 points
    QTest::addColumn<int>("expectedHeight");
    // The table flag comes last here so that it can default to false, but it is streamed before
    // the expected height, in the order of the columns.
    const auto row = [](const char* name, int ppi, const QString& height, const QString& size,
                        int expected, bool tableFont = false) {
        QTest::newRow(name) << ppi << height << size << tableFont << expected;
    };
    row("size decides", 96, "-11", "12", -16);
    row("size alone", 96, QString(), "12", -16);
    row("height alone", 96, "-13", QString(), -13);
    // -14 px reads as 11 points, which are -15 px: the Size wins.
    row("size decides where height rounds to it", 96, "-14", "11", -15);
    row("matching size keeps height", 96, "-15", "11", -15);
    row("other ppi", 120, "-11", "12", -20);
    row("height alone, other ppi", 120, "-13", QString(), -13);
    row("junk size ignored", 96, "-13", "big", -13);
    row("junk height ignored", 96, "tall", QString(), -9);
    row("absurd height ignored", 96, "-500000", QString(), -9);
    // The lowest int has no positive counterpart, so turning its sign round would overflow. Both
    // ends of the range must leave -9.
    row("lowest integer height ignored", 96, "-2147483648", QString(), -9);
    row("highest integer height ignored", 96, "2147483647", QString(), -9);
    // The table font: a 1,000-point font turned the headers into black blocks.
    row("table font, 1000 points", 96, QString(), "1000", -96, true);
    row("table font, beyond the old limit", 96, QString(), "5000", -96, true);
    row("table font, 1 point", 96, QString(), "1", -8, true);
    row("table font, inside stays", 96, QString(), "14", -19, true);
    // A height alone is limited as well: 999 pixels are about 749 points, cut to 72, which is 96
    // pixels.
    row("table font, huge height alone", 96, "-999", QString(), -96, true);
    row("table font, tiny height alone", 96, "-2", QString(), -8, true);
    // Zero counts as no size. Raised to the lower limit of 6 points it would give -8, not the
    // starting -9.
    row("table font, zero size ignored", 96, QString(), "0", -9, true);
    // No range is passed for this row, so 1000 * 96 / 72 = 1333 pixels stand.
    row("print font, 1000 points kept", 96, QString(), "1000", -1333);
}

void TestStoredProperty::fontSize()
{
    QFETCH(int, pixelsPerInch);
    QFETCH(QString, height);
    QFETCH(QString, size);
    QFETCH(bool, tableFont);
    QFETCH(int, expectedHeight);
    // Null means "do not store", which differs from storing an empty text.
    if (!height.isNull())
        store("StringGrid1_FontHeight", height);
    if (!size.isNull())
        store("StringGrid1_FontSize", size);
    // The start of -9 is what the rows with unusable values expect back. It equals 6.75 points,
    // inside the table font's range.
    FontSettings font = MakeFont("Arial", -9);
    const auto range = tableFont ? std::optional(kTableFontSizes) : std::nullopt;
    ReadProperties(SettingsStore(), kPropertiesSection,
                   {FontProperty("StringGrid1_Font", font, pixelsPerInch, range)});
    QCOMPARE(font.height, expectedHeight);
}

// Compares by position, so a print setting added, renamed or moved needs the same change in
// kPrintDefaults and in the count of 48.
void TestStoredProperty::printSettingsNamesOrderAndDefaults()
{
    PrintSettings settings;
    const PropertyList list{PrintSettingsProperty(kPrintPrefix, settings)};
    const std::vector<StoredValue> values = FlattenedValues(list);
    QCOMPARE(int(values.size()), 48);
    for (int i = 0; i < 48; ++i) {
        QCOMPARE(values[i].name, kPrintPrefix + kPrintDefaults[i].first);
        QCOMPARE(values[i].property->encode(), kPrintDefaults[i].second);
    }

    {
        SettingsStore s;
        WriteProperties(s, kPropertiesSection, list);
        s.sync();
    }
    // Settings with an empty text, such as JobName, are among the 48: they must be stored as
    // empty, not left out.
    QCOMPARE(TemporarySettings::namesInSection("Properties").size(), 48);
    for (const auto& [name, text] : kPrintDefaults)
        QCOMPARE(read(kPrintPrefix + name), text);
}

void TestStoredProperty::printSettingsRoundTrip()
{
    PrintSettings changed;
    changed.borders = PrintBorders::NoBorder;
    changed.centered = false;
    changed.fitToPage = PrintFitToPage::Grow;
    changed.date = PrintPosition::BottomLeft;
    changed.orientation = PrintOrientation::Landscape;
    changed.jobName = "Tapes Printout";
    changed.titleText = "Tapes, 1998";
    // The height is one that survives the trip through points: 21 pixels are 15.75, stored as 16,
    // and 16 points are 21.3 pixels. With -14 the test would fail, as it comes back as -15.
    changed.headerFont = MakeFont("DejaVu Sans", -21);
    changed.headerFont.style = FontItalic | FontStrikeOut;
    {
        SettingsStore s;
        WriteProperties(s, kPropertiesSection, {PrintSettingsProperty(kPrintPrefix, changed)});
        s.sync();
    }
    QCOMPARE(read(kPrintPrefix + "Orientation"), QStringLiteral("poLandscape"));
    QCOMPARE(read(kPrintPrefix + "HeaderFontStyle"), QStringLiteral("[fsItalic,fsStrikeOut]"));

    // Starts from the defaults, which differ from the values set above, so equality can only come
    // from the store.
    PrintSettings restored;
    ReadProperties(SettingsStore(), kPropertiesSection,
                   {PrintSettingsProperty(kPrintPrefix, restored)});
    QCOMPARE(restored, changed);
}

void TestStoredProperty::emptyTextIsWrittenEmptyOtherIsNot()
{
    QString empty;
    // An ordinal beyond the two identifiers given below. With no text to stand for it, nothing is
    // written, and a later read would leave its variable alone.
    PrintOrientation unknown = static_cast<PrintOrientation>(7);
    {
        SettingsStore s;
        WriteProperties(s, kPropertiesSection,
                        {TextProperty("Edit1_Text", empty),
                         EnumerationProperty("Odd", unknown, {"poPortrait", "poLandscape"})});
        s.sync();
    }
    // An empty QString equals a null one here; what matters is that "<missing>" did not come back.
    QCOMPARE(read("Edit1_Text"), QString());
    QCOMPARE(read("Odd"), QStringLiteral("<missing>"));
}

void TestStoredProperty::qfontConversion()
{
    FontSettings settings = MakeFont("Arial", -11);
    settings.style = FontBold | FontUnderline;
    const QFont qfont = ToQFont(settings);
    QCOMPARE(qfont.family(), QStringLiteral("Arial"));
    // The negative height loses its sign on the way to Qt's pixel size.
    QCOMPARE(qfont.pixelSize(), 11);
    // A damaged height must not overflow on its way to a pixel size.
    QCOMPARE(MakeFont("Arial", std::numeric_limits<int>::min()).pixelHeight(),
             std::numeric_limits<int>::max());
    QVERIFY(qfont.bold() && qfont.underline() && !qfont.italic() && !qfont.strikeOut());

    // Charset, colour and pitch are taken from this base, while name, height and style come from
    // the chosen QFont. The values are picked to be recognised afterwards.
    FontSettings base;
    base.charset = 0;
    base.color = 255;
    base.pitch = FontPitch::Variable;
    QFont chosen("Liberation Serif");
    chosen.setPointSize(12);
    chosen.setItalic(true);
    const FontSettings back = FromQFont(chosen, base);
    QCOMPARE(back.name, QStringLiteral("Liberation Serif"));
    // 12 points at 96 pixels per inch: 12 * 96 / 72 = 16, stored as a negative height.
    QCOMPARE(back.height, -16);
    QCOMPARE(back.style, unsigned(FontItalic));
    QCOMPARE(back.charset, 0);
    QCOMPARE(back.color, 255);
    QCOMPARE(back.pitch, FontPitch::Variable);

    // The lowest byte is red, so 0x0000ff is pure red and not blue.
    QCOMPARE(ToQColor(0x0000ff, Qt::black), QColor(255, 0, 0));
    // This constant stands for the window's text colour and carries no colour of its own, so the
    // second argument is used.
    QCOMPARE(ToQColor(kWindowTextColor, Qt::darkGray), QColor(Qt::darkGray));
}

QTEST_MAIN(TestStoredProperty)
#include "tst_stored_property.moc"
