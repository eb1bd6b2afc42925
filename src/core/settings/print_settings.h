/*
 * Holds the print settings as a plain value type whose member initialisers are the defaults.
 * DocumentSettings contains one, the printer items of the Options dialog test and set some of its
 * fields, and PrintSettingsProperty gives every field a stored name. The order of the enumerators
 * matters, because the identifier lists in print_settings.cpp follow it.
 */
#pragma once

#include "core/base/font_settings.h"
#include "core/settings/stored_property.h"

#include <QString>

// The table's print settings; lengths in tenths of a millimetre.
enum class PrintPosition
{
    None,
    TopLeft,
    TopRight,
    TopCenter,
    BottomLeft,
    BottomRight,
    BottomCenter
};

enum class PrintBorders
{
    NoBorder,
    Single,
    Double,
    Vertical,
    Horizontal,
    Around,
    AroundVertical,
    AroundHorizontal
};

enum class PrintBorderStyle
{
    Solid,
    Dash,
    Dot,
    DashDot,
    DashDotDot,
    Clear,
    InsideFrame
};

enum class PrintOrientation
{
    Portrait,
    Landscape
};

enum class PrintFitToPage
{
    // The "Fit To Page" item knows only Never and Grow; the other three values show as unticked.
    Never,
    Grow,
    Shrink,
    Always,
    Custom
};

struct PrintSettings
{
    PrintBorders borders = PrintBorders::Single;
    PrintBorderStyle borderStyle = PrintBorderStyle::Solid;
    bool centered = true;
    int columnSpacing = 0;
    PrintPosition date = PrintPosition::None;
    QString dateFormat = QStringLiteral("dd/mm/yyyy");
    PrintFitToPage fitToPage = PrintFitToPage::Never;
    int fixedHeight = 0;
    int fixedWidth = 0;
    // The number is a height in pixels, not points: at 96 pixels per inch, 16 * 72 / 96 gives 12
    // points.
    FontSettings font = MakeFont(QStringLiteral("Arial"), -16);
    FontSettings footerFont = MakeFont(QStringLiteral("Times New Roman"), -13);
    int footerSize = 0;
    FontSettings headerFont = MakeFont(QStringLiteral("Arial"), -19);
    // By the unit given above, 20 is 2 mm.
    int headerSize = 20;
    QString jobName;
    int leftSize = 20;
    PrintOrientation orientation = PrintOrientation::Portrait;
    PrintPosition pageNr = PrintPosition::BottomRight;
    QString pageNumSep = QStringLiteral("/");
    QString pagePrefix = QStringLiteral("page");
    QString pageSuffix;
    bool repeatFixedCols = false;
    bool repeatFixedRows = true;
    int rightSize = 20;
    int rowSpacing = 0;
    PrintPosition time = PrintPosition::None;
    PrintPosition title = PrintPosition::TopCenter;
    QString titleText = QStringLiteral("Quellary");
    bool useFixedHeight = false;
    bool useFixedWidth = false;

    // A new field joins the comparison by itself, but it is stored only once PrintSettingsProperty
    // lists it too.
    bool operator==(const PrintSettings&) const = default;
};

// The 30 properties (48 stored values) under the given name.
StoredProperty PrintSettingsProperty(const QString& name, PrintSettings& settings,
                                     int pixelsPerInch = kDefaultPixelsPerInch);
