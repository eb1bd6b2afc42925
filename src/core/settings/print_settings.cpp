/*
 * Describes a PrintSettings as one object property whose members pair stored names with fields.
 * Fields of enumeration type also get a list of identifiers, written in the order of the
 * enumerators. The three fonts are nested objects built by FontProperty, which needs the
 * resolution to convert between points and pixel heights.
 */
#include "core/settings/print_settings.h"

#include "core/settings/font_property.h"

namespace {

// Fills the lists below during static initialisation, so PrintSettingsProperty must not be called
// while a static object in another source file is being initialised.
QStringList identifiers(std::initializer_list<const char*> names)
{
    QStringList list;
    for (const char* name : names)
        list << QString::fromLatin1(name);
    return list;
}

// One identifier for each PrintPosition, in the same order: index 3 is "ppTopCenter" and TopCenter
// has the value 3. A new enumerator needs its identifier at the same index. Date, time, title and
// page number share this list.
const QStringList kPositions = identifiers({"ppNone", "ppTopLeft", "ppTopRight", "ppTopCenter",
                                            "ppBottomLeft", "ppBottomRight", "ppBottomCenter"});
// The first identifier has a small "b", unlike the enumerator NoBorder, so the texts cannot be
// derived from the enumerators' names.
const QStringList kBorders =
    identifiers({"pbNoborder", "pbSingle", "pbDouble", "pbVertical", "pbHorizontal", "pbAround",
                 "pbAroundVertical", "pbAroundHorizontal"});
const QStringList kBorderStyles = identifiers(
    {"psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame"});
const QStringList kOrientations = identifiers({"poPortrait", "poLandscape"});
// The pitch identifiers in font_property.cpp also begin with "fp", but they form a separate list.
const QStringList kFitToPage =
    identifiers({"fpNever", "fpGrow", "fpShrink", "fpAlways", "fpCustom"});

} // namespace

// The font accessors keep references into `s`, so it must outlive the result. Without a range
// FontProperty ignores an unusable size instead of limiting it: a stored Size of 2000 points
// leaves the font as it was.
StoredProperty PrintSettingsProperty(const QString& name, PrintSettings& s, int pixelsPerInch)
{
    using L = QLatin1String;
    // The 27 plain members hold one value each and the three fonts seven each, which gives 27 + 21
    // = 48 stored values.
    return ObjectProperty(name,
                          {
                              EnumerationProperty(L("Borders"), s.borders, kBorders),
                              EnumerationProperty(L("BorderStyle"), s.borderStyle, kBorderStyles),
                              BooleanProperty(L("Centered"), s.centered),
                              IntegerProperty(L("ColumnSpacing"), s.columnSpacing),
                              EnumerationProperty(L("Date"), s.date, kPositions),
                              TextProperty(L("DateFormat"), s.dateFormat),
                              EnumerationProperty(L("FitToPage"), s.fitToPage, kFitToPage),
                              IntegerProperty(L("FixedHeight"), s.fixedHeight),
                              IntegerProperty(L("FixedWidth"), s.fixedWidth),
                              FontProperty(L("Font"), s.font, pixelsPerInch),
                              FontProperty(L("FooterFont"), s.footerFont, pixelsPerInch),
                              IntegerProperty(L("FooterSize"), s.footerSize),
                              FontProperty(L("HeaderFont"), s.headerFont, pixelsPerInch),
                              IntegerProperty(L("HeaderSize"), s.headerSize),
                              TextProperty(L("JobName"), s.jobName),
                              IntegerProperty(L("LeftSize"), s.leftSize),
                              EnumerationProperty(L("Orientation"), s.orientation, kOrientations),
                              EnumerationProperty(L("PageNr"), s.pageNr, kPositions),
                              TextProperty(L("PageNumSep"), s.pageNumSep),
                              TextProperty(L("PagePrefix"), s.pagePrefix),
                              TextProperty(L("PageSuffix"), s.pageSuffix),
                              BooleanProperty(L("RepeatFixedCols"), s.repeatFixedCols),
                              BooleanProperty(L("RepeatFixedRows"), s.repeatFixedRows),
                              IntegerProperty(L("RightSize"), s.rightSize),
                              IntegerProperty(L("RowSpacing"), s.rowSpacing),
                              EnumerationProperty(L("Time"), s.time, kPositions),
                              EnumerationProperty(L("Title"), s.title, kPositions),
                              TextProperty(L("TitleText"), s.titleText),
                              BooleanProperty(L("UseFixedHeight"), s.useFixedHeight),
                              BooleanProperty(L("UseFixedWidth"), s.useFixedWidth),
                          });
}
