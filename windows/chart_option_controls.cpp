/*
 * Builds the controls of a chart window's settings panel from one of two placement tables and
 * returns the pointers to them in one struct. The window kind picks the table; Placer then looks
 * the panel's controls up by name, creates them inside the frame the table gives as their parent
 * and remembers them, so a frame has to be made before what it holds. The controls that lie over
 * the chart bypass the tables and are placed from the chart's rectangle as children of the window.
 * No signal is connected here.
 */
#include "chart_option_controls.h"

#include "chart/chart_setup.h"
#include "chart/corner_fields.h"
#include "grid/grid_layout.h"
#include "grid/grid_view.h"
#include "services/app_context.h"
#include "widgets/colour_swatch.h"
#include "widgets/commit_line_edit.h"
#include "widgets/form_controls.h"
#include "widgets/hand_cursor.h"
#include "widgets/qt_colour.h"
#include "widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <algorithm>
#include <map>
#include <span>
#include <string>

namespace {

// Where a control sits: the frame that holds it (none: the window) and its
// left, top, width and height in twips, converted to pixels.
struct ControlPlace {
    const char* name;
    // Has to be the name of another entry in the same table, and that control must be made first.
    const char* parent = nullptr;
    QRect place;
};

// Positions count from the top left corner of the parent, not of the window. Inside optionsFrame,
// for instance, printFrame starts at 6000 and is 5295 wide, so it ends at 11295, 120 twips short
// of the frame's width of 11415; titleFrame ends at the same 11295.
const ControlPlace kMainPlaces[] = {
    {.name = "optionsFrame", .place = twipsRect(3720, 600, 11415, 2055)},
    {.name = "seriesFrame", .parent = "optionsFrame", .place = twipsRect(120, 240, 3495, 975)},
    {.name = "borderFrame", .parent = "optionsFrame", .place = twipsRect(3720, 240, 975, 975)},
    {.name = "yRangeFrame", .parent = "optionsFrame", .place = twipsRect(4800, 240, 1095, 975)},
    {.name = "printFrame", .parent = "optionsFrame", .place = twipsRect(6000, 240, 5295, 975)},
    {.name = "lineFrame", .parent = "optionsFrame", .place = twipsRect(6120, 1320, 1335, 615)},
    {.name = "titleFrame", .parent = "optionsFrame", .place = twipsRect(7560, 1320, 3735, 615)},
    {.name = "depthViewBox", .parent = "seriesFrame", .place = twipsRect(240, 240, 615, 255)},
    {.name = "scrollBarBox", .parent = "seriesFrame", .place = twipsRect(1320, 240, 855, 255)},
    {.name = "zoomBox", .parent = "seriesFrame", .place = twipsRect(2520, 240, 855, 255)},
    {.name = "colourGrid", .parent = "seriesFrame", .place = twipsRect(240, 600, 2985, 240)},
    {.name = "borderBox", .parent = "borderFrame", .place = twipsRect(120, 240, 735, 255)},
    {.name = "borderColourSwatch", .parent = "borderFrame", .place = twipsRect(120, 600, 735, 255)},
    {.name = "yRangeBox", .parent = "yRangeFrame", .place = twipsRect(120, 240, 855, 615)},
    {.name = "marginGrid", .parent = "printFrame", .place = twipsRect(120, 240, 3915, 615)},
    {.name = "printButton", .parent = "printFrame", .place = twipsRect(4080, 240, 1095, 615)},
    {.name = "visibilityGrid", .parent = "optionsFrame", .place = twipsRect(120, 1320, 5865, 615)},
    {.name = "lineWidthCombo", .parent = "lineFrame", .place = twipsRect(240, 240, 855, 330)},
    {.name = "titleField", .parent = "titleFrame", .place = twipsRect(120, 240, 3495, 255)},
};

// This table has no colourGrid entry, so that grid must not be asked for in the range window. The
// visibility grid moves into seriesFrame and gets 2985 twips of width where the main window gives
// it 5865, which is why its header font is fitted later.
const ControlPlace kRangePlaces[] = {
    {.name = "optionsFrame", .place = twipsRect(3720, 120, 11415, 2055)},
    {.name = "seriesFrame", .parent = "optionsFrame", .place = twipsRect(120, 240, 3495, 1695)},
    {.name = "borderFrame", .parent = "optionsFrame", .place = twipsRect(3720, 240, 975, 975)},
    {.name = "yRangeFrame", .parent = "optionsFrame", .place = twipsRect(3720, 1320, 975, 615)},
    {.name = "printFrame", .parent = "optionsFrame", .place = twipsRect(4800, 240, 6495, 975)},
    {.name = "lineFrame", .parent = "optionsFrame", .place = twipsRect(4800, 1320, 1335, 615)},
    {.name = "titleFrame", .parent = "optionsFrame", .place = twipsRect(6240, 1320, 5055, 615)},
    {.name = "depthViewBox", .parent = "seriesFrame", .place = twipsRect(240, 240, 615, 255)},
    {.name = "scrollBarBox", .parent = "seriesFrame", .place = twipsRect(1320, 240, 855, 255)},
    {.name = "zoomBox", .parent = "seriesFrame", .place = twipsRect(2520, 240, 855, 255)},
    {.name = "visibilityGrid", .parent = "seriesFrame", .place = twipsRect(240, 720, 2985, 720)},
    {.name = "borderBox", .parent = "borderFrame", .place = twipsRect(120, 240, 735, 255)},
    {.name = "borderColourSwatch", .parent = "borderFrame", .place = twipsRect(120, 600, 735, 255)},
    {.name = "yRangeBox", .parent = "yRangeFrame", .place = twipsRect(120, 240, 735, 255)},
    {.name = "marginGrid", .parent = "printFrame", .place = twipsRect(120, 240, 3915, 615)},
    {.name = "printButton", .parent = "printFrame", .place = twipsRect(4080, 240, 2295, 615)},
    {.name = "lineWidthCombo", .parent = "lineFrame", .place = twipsRect(240, 240, 855, 330)},
    {.name = "titleField", .parent = "titleFrame", .place = twipsRect(120, 240, 4815, 255)},
};

// Where the time axis box lies from the chart's top left corner.
constexpr int kTimeAxisBoxLeftTwips = 3000;
constexpr int kTimeAxisBoxTopTwips = 30;

// The smallest font a header shrinks to, in points.
constexpr double kSmallestFont = 5.0;

// Backgrounds of the Y range fields: red in the main window, light orange
// in the range window.
constexpr Colour kMainYFieldBack = 0x0000FF;
// A Colour keeps red in its lowest byte and blue in its highest: 0xC0E0FF is red 255, green 224,
// blue 192.
constexpr Colour kRangeYFieldBack = 0xC0E0FF;

// Puts each control where its kind's table says, under its name.
class Placer {
public:
    // Only a view of the table is kept, so the table must outlive the placer; both tables here are
    // constants with static lifetime.
    Placer(std::span<const ControlPlace> places, QWidget* window) : places_(places), window_(window)
    {
    }

    // The frame (or window) that holds the control `name`.
    QWidget* parentOf(const char* name) const
    {
        const ControlPlace& entry = find(name);
        // at() throws if the parent frame has not been put yet, so a wrong creation order shows at
        // once instead of leaving a control in the wrong frame.
        return entry.parent ? made_.at(entry.parent) : window_;
    }
    QRect placeOf(const char* name) const { return find(name).place; }

    // Names `control`, places it and remembers it as a possible parent.
    template <class W> W* put(W* control, const char* name)
    {
        // The control must already be a child of the right widget: nothing is reparented here, and
        // setGeometry counts from the parent's corner.
        control->setObjectName(QLatin1String(name));
        control->setGeometry(placeOf(name));
        made_[name] = control;
        return control;
    }
    // The parent passed to the constructor owns the control, so the placer and the returned struct
    // hold plain pointers and delete nothing.
    template <class W> W* make(const char* name) { return put(new W(parentOf(name)), name); }
    GridView* makeGrid(const AppContext& context, const GridLayout& layout, const char* name)
    {
        GridView* grid = context.makeGrid(layout, parentOf(name));
        // The name goes on the grid object here and on its widget in put, so either can be found
        // by it.
        grid->setObjectName(QLatin1String(name));
        put(grid->widget(), name);
        return grid;
    }

private:
    const ControlPlace& find(const char* name) const
    {
        for (const ControlPlace& entry : places_) {
            if (qstrcmp(entry.name, name) == 0)
                return entry;
        }
        // A name missing from the table ends the program: it can only come from a mismatch between
        // the table and the building code.
        qFatal("no place for control %s", name);
    }

    std::span<const ControlPlace> places_;
    QWidget* window_;
    // Keyed by std::string so that names compare by their text; a const char* key would compare
    // addresses.
    std::map<std::string, QWidget*> made_;
};

// A grid of one data row; its text cells are edited in place.
GridLayout smallGridLayout(int columns, int headerRows, GridView::CellKind kind)
{
    GridLayout layout;
    layout.columns = columns;
    // Cells are addressed from 1, and row 0 is the header where there is one. The data row is row
    // 1 even in the colour grid, which has no header row.
    layout.headerRows = headerRows;
    layout.dataCellKind = kind;
    layout.editable = kind == GridView::CellKind::Text;
    return layout;
}

QCheckBox* makeCheckBox(Placer& placer, const char* name, bool checked)
{
    auto* box = placer.make<QCheckBox>(name);
    // setChecked does not raise clicked, the signal the panel listens to, so the state given here
    // reaches no handler and has to match how the chart starts.
    box->setChecked(checked);
    box->setCursor(handCursor());
    return box;
}

CommitLineEdit* makeYField(QWidget* window, const char* name, const QRect& place,
                           const QString& text, Colour back)
{
    auto* field = new CommitLineEdit(window);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    field->setText(text);
    field->setFont(boldFont(QStringLiteral("Tahoma"), 9));
    // The style sheet needs the colour as text, and QColor::name gives it as #rrggbb: the main
    // window's 0x0000FF becomes #ff0000.
    field->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(back).name()));
    // An explicit hide keeps the field hidden when its parent window is shown; otherwise Qt would
    // show it along with the other children.
    field->hide();
    return field;
}

} // namespace

ChartOptionControls buildChartOptionControls(ChartWindowKind kind, QWidget* window,
                                             const QRect& chartRect, const AppContext& context)
{
    const bool main = kind == ChartWindowKind::Main;
    // The arrays differ in length, 19 and 18 entries, so a bare conditional would turn both into
    // pointers and lose the length. Converting each to a span first keeps it.
    Placer placer(main ? std::span<const ControlPlace>(kMainPlaces)
                       : std::span<const ControlPlace>(kRangePlaces),
                  window);
    ChartOptionControls ui;

    // The outer frame comes first because the six others are created inside it, and they in turn
    // precede the controls they hold.
    ui.optionsFrame = placer.make<QGroupBox>("optionsFrame");
    ui.seriesFrame = placer.make<QGroupBox>("seriesFrame");
    ui.borderFrame = placer.make<QGroupBox>("borderFrame");
    ui.yRangeFrame = placer.make<QGroupBox>("yRangeFrame");
    ui.printFrame = placer.make<QGroupBox>("printFrame");
    ui.lineFrame = placer.make<QGroupBox>("lineFrame");
    ui.titleFrame = placer.make<QGroupBox>("titleFrame");

    ui.depthViewBox = makeCheckBox(placer, "depthViewBox", true);
    ui.depthViewBox->setText(QStringLiteral("3D"));
    ui.depthViewBox->setFont(boldFont(QStringLiteral("Arial Black"), 9));
    ui.scrollBarBox = makeCheckBox(placer, "scrollBarBox", false);
    ui.zoomBox = makeCheckBox(placer, "zoomBox", true);
    ui.borderBox = makeCheckBox(placer, "borderBox", false);
    ui.yRangeBox = makeCheckBox(placer, "yRangeBox", false);

    ui.borderColourSwatch = placer.make<ColourSwatch>("borderColourSwatch");
    ui.borderColourSwatch->setCursor(handCursor());

    ui.lineWidthCombo = placer.make<QComboBox>("lineWidthCombo");
    ui.lineWidthCombo->setEditable(true);
    // Text typed into the box is not added to the list, which stays at 1 and 2.
    ui.lineWidthCombo->setInsertPolicy(QComboBox::NoInsert);
    ui.lineWidthCombo->addItems({QStringLiteral("1"), QStringLiteral("2")});
    ui.lineWidthCombo->setFont(boldFont(QStringLiteral("Tahoma"), 9));

    ui.titleField = placer.make<CommitLineEdit>("titleField");
    ui.titleField->setAlignment(Qt::AlignCenter);

    ui.visibilityGrid = placer.makeGrid(
        context, smallGridLayout(SeriesCount, 1, GridView::CellKind::Check), "visibilityGrid");
    // Built-in state: every series shown, as the chart starts.
    ui.visibilityGrid->setGridRow(1);
    for (int column = 1; column <= SeriesCount; ++column) {
        ui.visibilityGrid->setGridCol(column);
        // A cell counts as checked when its text reads as the number 1.
        ui.visibilityGrid->setCellText(QStringLiteral("1"));
    }

    ui.marginGrid =
        placer.makeGrid(context, smallGridLayout(4, 1, GridView::CellKind::Text), "marginGrid");
    // Built-in margins of 10 mm on every side.
    ui.marginGrid->setGridRow(1);
    for (int column = 1; column <= 4; ++column) {
        ui.marginGrid->setGridCol(column);
        ui.marginGrid->setCellText(QStringLiteral("10"));
    }

    // makeFaceButton creates the button itself, so the parent is looked up beforehand and the
    // finished button goes through put instead of make.
    ui.printButton = placer.put(
        makeFaceButton(placer.parentOf("printButton"), {}, QColor(255, 192, 255)), "printButton");
    ui.printButton->setCursor(handCursor());

    if (main) {
        // In the range window the pointer stays null, and users of colourGrid test for that.
        GridLayout colourLayout = smallGridLayout(SeriesCount, 0, GridView::CellKind::ColourFill);
        // A screen reader names each colour cell after its series.
        for (int series = 0; series < SeriesCount; ++series)
            colourLayout.columnNames.append(seriesLegendName(series));
        ui.colourGrid = placer.makeGrid(context, colourLayout, "colourGrid");
    }

    // Free space over the chart's top margin, right of where the main
    // window's range button lies over it, clear of the corner fields.
    ui.timeAxisBox = new QCheckBox(window);
    ui.timeAxisBox->setObjectName(QStringLiteral("timeAxisBox"));
    // The box is a child of the window, so the chart's own left and top are added to the offsets.
    ui.timeAxisBox->setGeometry(chartRect.left() + twipsToPixels(kTimeAxisBoxLeftTwips),
                                chartRect.top() + twipsToPixels(kTimeAxisBoxTopTwips),
                                twipsToPixels(1695), twipsToPixels(315));
    ui.timeAxisBox->setCursor(handCursor());

    // The Y range fields and scale captions lie over the chart's corners.
    const int fieldWidth = twipsToPixels(kCornerFieldWidthTwips);
    const int fieldHeight = twipsToPixels(kCornerFieldHeightTwips);
    const int left = chartRect.left();
    // Computed from the width because QRect::right() is one pixel less than left plus width. With
    // a chart at left 10, 800 wide, and a field 60 wide, the field starts at 750 and covers pixels
    // 750 to 809, ending flush with the chart.
    const int right = chartRect.left() + chartRect.width() - fieldWidth;
    const int top = chartRect.top();
    const int bottom = chartRect.top() + chartRect.height() - fieldHeight;
    const Colour back = main ? kMainYFieldBack : kRangeYFieldBack;
    // These starting texts are replaced by the axes' real limits before the fields are first
    // shown.
    ui.yMaxField = makeYField(window, "yMaxField", QRect(left, top, fieldWidth, fieldHeight),
                              QStringLiteral("100"), back);
    ui.yMinField = makeYField(window, "yMinField", QRect(left, bottom, fieldWidth, fieldHeight),
                              QStringLiteral("0"), back);
    ui.y2MaxField = makeYField(window, "y2MaxField", QRect(right, top, fieldWidth, fieldHeight),
                               QStringLiteral("1.0"), back);
    ui.y2MinField = makeYField(window, "y2MinField", QRect(right, bottom, fieldWidth, fieldHeight),
                               QStringLiteral("0"), back);
    const int scaleTop = top + twipsToPixels(kCornerCaptionTopTwips);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(window);
        label->setObjectName(QStringLiteral("scaleLabels(%1)").arg(i));
        // Label 0 belongs to the left axis and label 1 to the right; both share one top edge.
        label->setGeometry(QRect(i == 0 ? left : right, scaleTop, fieldWidth, fieldHeight));
        label->setFont(boldFont(QStringLiteral("Arial"), 10.5));
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        ui.scaleLabels[static_cast<size_t>(i)] = label;
    }
    return ui;
}

// Tries sizes downward from the largest in half point steps and keeps the first at which the
// widest header fits. The grid must have its final width by now and the column count must not be
// zero. A grid 300 pixels wide inside its frame with 6 columns leaves 300 / 6 - 3 = 47 pixels for
// a text.
void fitGridFont(QWidget& grid, int columns, const QStringList& headers, double largest)
{
    // The header draws its texts one pixel in from each side of a cell.
    const int room = grid.contentsRect().width() / columns - 3;
    QFont font = boldFont(QStringLiteral("Arial"), largest);
    for (double points = largest;; points -= 0.5) {
        font.setPointSizeF(points);
        // The metrics copy the font as it is now, so they have to be made anew after each change
        // of size.
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString& header : headers)
            widest = std::max(widest, metrics.horizontalAdvance(header));
        // At the smallest size the loop stops even if a header is still too wide. From 7 points it
        // measures 7, 6.5, 6, 5.5 and 5 at most.
        if (widest <= room || points <= kSmallestFont)
            break;
    }
    grid.setFont(font);
}
