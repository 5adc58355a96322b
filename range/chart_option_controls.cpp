/*
 * Builds the option controls of a chart window and returns them in one struct. The window kind
 * picks a table of places; a Placer looks up each control by name, creates it under the parent
 * given there and remembers it, so a frame must be made before what it holds. The corner fields
 * and scale captions are in no table: they are computed from the chart's rectangle, belong to the
 * window itself and start hidden. FitGridFont() is separate and shrinks a grid's font until its
 * headers fit.
 */
#include "range/chart_option_controls.h"

#include "chart/chart_setup.h"
#include "chart/corner_fields.h"
#include "grid/grid_layout.h"
#include "grid/grid_view.h"
#include "platform/qt_colour.h"
#include "platform/services/app_context.h"
#include "platform/widgets/colour_swatch.h"
#include "platform/widgets/commit_line_edit.h"
#include "platform/widgets/form_controls.h"
#include "platform/widgets/hand_cursor.h"
#include "platform/widgets/twips.h"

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
    // Both the key that find() looks for and the object name the widget gets.
    const char* name;
    // The name of another entry in the same table.
    const char* parent = nullptr;
    // Relative to the parent. Frame3's left of 120 twips, for example, is (120 + 7) / 15 = 8
    // pixels.
    QRect place;
};

// Entries may stand in any order, but a name must be unique in its table, since find() returns the
// first match. sprdColor_Graph is listed only here.
const ControlPlace kMainPlaces[] = {
    {.name = "Frame1", .place = twipsRect(3720, 600, 11415, 2055)},
    {.name = "Frame3", .parent = "Frame1", .place = twipsRect(120, 240, 3495, 975)},
    {.name = "Frame4", .parent = "Frame1", .place = twipsRect(3720, 240, 975, 975)},
    {.name = "Frame8", .parent = "Frame1", .place = twipsRect(4800, 240, 1095, 975)},
    {.name = "Frame2", .parent = "Frame1", .place = twipsRect(6000, 240, 5295, 975)},
    {.name = "Frame5", .parent = "Frame1", .place = twipsRect(6120, 1320, 1335, 615)},
    {.name = "Frame7", .parent = "Frame1", .place = twipsRect(7560, 1320, 3735, 615)},
    {.name = "chb3D", .parent = "Frame3", .place = twipsRect(240, 240, 615, 255)},
    {.name = "chbScroll", .parent = "Frame3", .place = twipsRect(1320, 240, 855, 255)},
    {.name = "chbZoom", .parent = "Frame3", .place = twipsRect(2520, 240, 855, 255)},
    {.name = "sprdColor_Graph", .parent = "Frame3", .place = twipsRect(240, 600, 2985, 240)},
    {.name = "chbBorder", .parent = "Frame4", .place = twipsRect(120, 240, 735, 255)},
    {.name = "lblColor_Border", .parent = "Frame4", .place = twipsRect(120, 600, 735, 255)},
    {.name = "chbYaxis", .parent = "Frame8", .place = twipsRect(120, 240, 855, 615)},
    {.name = "sprdMargin", .parent = "Frame2", .place = twipsRect(120, 240, 3915, 615)},
    {.name = "btnPrint", .parent = "Frame2", .place = twipsRect(4080, 240, 1095, 615)},
    {.name = "sprdUseItem", .parent = "Frame1", .place = twipsRect(120, 1320, 5865, 615)},
    {.name = "cmbThick", .parent = "Frame5", .place = twipsRect(240, 240, 855, 330)},
    {.name = "txtG_Title", .parent = "Frame7", .place = twipsRect(120, 240, 3495, 255)},
};

// Has no sprdColor_Graph, so asking a Placer for it with this table would end the program in
// find().
const ControlPlace kRangePlaces[] = {
    {.name = "Frame1", .place = twipsRect(3720, 120, 11415, 2055)},
    {.name = "Frame3", .parent = "Frame1", .place = twipsRect(120, 240, 3495, 1695)},
    {.name = "Frame4", .parent = "Frame1", .place = twipsRect(3720, 240, 975, 975)},
    {.name = "Frame8", .parent = "Frame1", .place = twipsRect(3720, 1320, 975, 615)},
    {.name = "Frame2", .parent = "Frame1", .place = twipsRect(4800, 240, 6495, 975)},
    {.name = "Frame5", .parent = "Frame1", .place = twipsRect(4800, 1320, 1335, 615)},
    {.name = "Frame7", .parent = "Frame1", .place = twipsRect(6240, 1320, 5055, 615)},
    {.name = "chb3D", .parent = "Frame3", .place = twipsRect(240, 240, 615, 255)},
    {.name = "chbScroll", .parent = "Frame3", .place = twipsRect(1320, 240, 855, 255)},
    {.name = "chbZoom", .parent = "Frame3", .place = twipsRect(2520, 240, 855, 255)},
    {.name = "sprdUseItem", .parent = "Frame3", .place = twipsRect(240, 720, 2985, 720)},
    {.name = "chbBorder", .parent = "Frame4", .place = twipsRect(120, 240, 735, 255)},
    {.name = "lblColor_Border", .parent = "Frame4", .place = twipsRect(120, 600, 735, 255)},
    {.name = "chbYaxis", .parent = "Frame8", .place = twipsRect(120, 240, 735, 255)},
    {.name = "sprdMargin", .parent = "Frame2", .place = twipsRect(120, 240, 3915, 615)},
    {.name = "btnPrint", .parent = "Frame2", .place = twipsRect(4080, 240, 2295, 615)},
    {.name = "cmbThick", .parent = "Frame5", .place = twipsRect(240, 240, 855, 330)},
    {.name = "txtG_Title", .parent = "Frame7", .place = twipsRect(120, 240, 4815, 255)},
};

// The smallest font a header shrinks to, in points.
constexpr double kSmallestFont = 5.0;

// Backgrounds of the Y range fields: red in the main window, light orange
// in the range window.
constexpr Colour kMainYFieldBack = 0x0000FF;
// Red is the lowest byte: this is red 255, green 224, blue 192.
constexpr Colour kRangeYFieldBack = 0xC0E0FF;

// Puts each control where its kind's table says, under its name.
class Placer {
public:
    Placer(std::span<const ControlPlace> places, QWidget* window) : places_(places), window_(window)
    {
    }

    // The frame (or window) that holds the control `name`.
    QWidget* parentOf(const char* name) const
    {
        const ControlPlace& entry = find(name);
        // at() throws std::out_of_range when the parent has not been made yet, so the order of
        // creation matters even though the order of the table does not.
        return entry.parent ? made_.at(entry.parent) : window_;
    }
    QRect placeOf(const char* name) const { return find(name).place; }

    // Names `control`, places it and remembers it as a possible parent.
    template <class W> W* put(W* control, const char* name)
    {
        control->setObjectName(QLatin1String(name));
        control->setGeometry(placeOf(name));
        // Recorded for every control, though only names used as a parent in the table are looked
        // up again.
        made_[name] = control;
        return control;
    }
    // The parent is found before the widget is built, because the place that put() sets is
    // relative to it.
    template <class W> W* make(const char* name) { return put(new W(parentOf(name)), name); }
    GridView* makeGrid(const AppContext& context, const GridLayout& layout, const char* name)
    {
        GridView* grid = context.makeGrid(layout, parentOf(name));
        // put() names and places only grid->widget(), so the view object is given the name
        // separately.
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
        // qFatal() ends the program, so a misspelt name shows at once and no return value is
        // needed.
        qFatal("no place for control %s", name);
    }

    // Refers to the table without copying it; the table must outlive the Placer, as the two static
    // ones do.
    std::span<const ControlPlace> places_;
    QWidget* window_;
    // Does not own the widgets.
    std::map<std::string, QWidget*> made_;
};

// A grid of one data row; its text cells are edited in place.
GridLayout smallGridLayout(int columns, int headerRows, GridView::CellKind kind)
{
    GridLayout layout;
    layout.columns = columns;
    layout.headerRows = headerRows;
    layout.dataCellKind = kind;
    // Check and ColourFill grids are thus marked as not editable.
    layout.editable = kind == GridView::CellKind::Text;
    return layout;
}

QCheckBox* makeCheckBox(Placer& placer, const char* name, bool checked)
{
    auto* box = placer.make<QCheckBox>(name);
    box->setChecked(checked);
    box->setCursor(handCursor());
    return box;
}

// Makes a field directly on the window, with its place worked out by the caller. The colour passes
// through toQColor() into the style sheet, so 0x0000FF is written as #ff0000. The field is left
// hidden, and nothing here shows it later.
CommitLineEdit* makeYField(QWidget* window, const char* name, const QRect& place,
                           const QString& text, Colour back)
{
    auto* field = new CommitLineEdit(window);
    field->setObjectName(QLatin1String(name));
    field->setGeometry(place);
    field->setText(text);
    field->setFont(boldFont(QStringLiteral("Tahoma"), 9));
    field->setStyleSheet(QStringLiteral("background-color: %1;").arg(toQColor(back).name()));
    field->hide();
    return field;
}

} // namespace

// `chartRect` must be in the window's coordinates, because the fields placed from it are children
// of the window. `context` needs its makeGrid factory set before the call.
ChartOptionControls BuildChartOptionControls(ChartWindowKind kind, QWidget* window,
                                             const QRect& chartRect, const AppContext& context)
{
    const bool main = kind == ChartWindowKind::Main;
    Placer placer(main ? std::span<const ControlPlace>(kMainPlaces)
                       : std::span<const ControlPlace>(kRangePlaces),
                  window);
    ChartOptionControls ui;

    // Frame1 comes first because the other six frames lie in it; the controls from the tables then
    // go into these frames.
    ui.frame1 = placer.make<QGroupBox>("Frame1");
    ui.frame3 = placer.make<QGroupBox>("Frame3");
    ui.frame4 = placer.make<QGroupBox>("Frame4");
    ui.frame8 = placer.make<QGroupBox>("Frame8");
    ui.frame2 = placer.make<QGroupBox>("Frame2");
    ui.frame5 = placer.make<QGroupBox>("Frame5");
    ui.frame7 = placer.make<QGroupBox>("Frame7");

    ui.chb3D = makeCheckBox(placer, "chb3D", true);
    ui.chb3D->setText(QStringLiteral("3D"));
    ui.chb3D->setFont(boldFont(QStringLiteral("Arial Black"), 9));
    ui.chbScroll = makeCheckBox(placer, "chbScroll", false);
    ui.chbZoom = makeCheckBox(placer, "chbZoom", true);
    ui.chbBorder = makeCheckBox(placer, "chbBorder", false);
    ui.chbYaxis = makeCheckBox(placer, "chbYaxis", false);

    ui.lblColor_Border = placer.make<ColourSwatch>("lblColor_Border");
    ui.lblColor_Border->setCursor(handCursor());

    ui.cmbThick = placer.make<QComboBox>("cmbThick");
    ui.cmbThick->setEditable(true);
    // A thickness can be typed as well as picked; NoInsert keeps typed values out of the list.
    ui.cmbThick->setInsertPolicy(QComboBox::NoInsert);
    ui.cmbThick->addItems({QStringLiteral("1"), QStringLiteral("2")});
    ui.cmbThick->setFont(boldFont(QStringLiteral("Tahoma"), 9));

    ui.txtG_Title = placer.make<CommitLineEdit>("txtG_Title");
    ui.txtG_Title->setAlignment(Qt::AlignCenter);

    ui.sprdUseItem = placer.makeGrid(
        context, smallGridLayout(SeriesCount, 1, GridView::CellKind::Check), "sprdUseItem");
    // Built-in state: every series shown, as the chart starts.
    ui.sprdUseItem->setGridRow(1);
    // The header is row 0, which makes the single data row 1. Columns count from 1 here, while the
    // series passed to SeriesLegendName() below count from 0.
    for (int column = 1; column <= SeriesCount; ++column) {
        ui.sprdUseItem->setGridCol(column);
        // In a Check cell the text "1" stands for ticked.
        ui.sprdUseItem->setCellText(QStringLiteral("1"));
    }

    ui.sprdMargin =
        placer.makeGrid(context, smallGridLayout(4, 1, GridView::CellKind::Text), "sprdMargin");
    // Built-in margins of 10 mm on every side.
    ui.sprdMargin->setGridRow(1);
    for (int column = 1; column <= 4; ++column) {
        ui.sprdMargin->setGridCol(column);
        ui.sprdMargin->setCellText(QStringLiteral("10"));
    }

    // makeFaceButton() creates the button itself, so the parent is asked for here and put() only
    // names, places and records it.
    ui.btnPrint = placer.put(makeFaceButton(placer.parentOf("btnPrint"), {}, QColor(255, 192, 255)),
                             "btnPrint");
    ui.btnPrint->setCursor(handCursor());

    // For the range window sprdColor_Graph is not set here, so code shared by both kinds must
    // allow for that.
    if (main) {
        GridLayout colourLayout = smallGridLayout(SeriesCount, 0, GridView::CellKind::ColourFill);
        // A screen reader names each colour cell after its series.
        for (int series = 0; series < SeriesCount; ++series)
            colourLayout.columnNames.append(SeriesLegendName(series));
        // The column names must be complete by now, as the layout is handed over in this call.
        ui.sprdColor_Graph = placer.makeGrid(context, colourLayout, "sprdColor_Graph");
    }

    // The Y range fields and scale captions lie over the chart's corners.
    const int fieldWidth = twipsToPixels(kCornerFieldWidthTwips);
    const int fieldHeight = twipsToPixels(kCornerFieldHeightTwips);
    const int left = chartRect.left();
    // Uses left + width because QRect::right() is one less. With a chart at 250, 700 wide, and a
    // field 50 wide, the field starts at 900 and ends on the chart's last column, 949.
    const int right = chartRect.left() + chartRect.width() - fieldWidth;
    const int top = chartRect.top();
    const int bottom = chartRect.top() + chartRect.height() - fieldHeight;
    const Colour back = main ? kMainYFieldBack : kRangeYFieldBack;
    ui.txtYMax = makeYField(window, "txtYMax", QRect(left, top, fieldWidth, fieldHeight),
                            QStringLiteral("100"), back);
    ui.txtYMin = makeYField(window, "txtYMin", QRect(left, bottom, fieldWidth, fieldHeight),
                            QStringLiteral("0"), back);
    ui.txtY2Max = makeYField(window, "txtY2Max", QRect(right, top, fieldWidth, fieldHeight),
                             QStringLiteral("1.0"), back);
    ui.txtY2Min = makeYField(window, "txtY2Min", QRect(right, bottom, fieldWidth, fieldHeight),
                             QStringLiteral("0"), back);
    const int scaleTop = top + twipsToPixels(kCornerCaptionTopTwips);
    for (int i = 0; i < 2; ++i) {
        auto* label = new QLabel(window);
        // Index 0 is the left caption and 1 the right one, giving the names lblScaleTT(0) and
        // lblScaleTT(1).
        label->setObjectName(QStringLiteral("lblScaleTT(%1)").arg(i));
        label->setGeometry(QRect(i == 0 ? left : right, scaleTop, fieldWidth, fieldHeight));
        label->setFont(boldFont(QStringLiteral("Arial"), 10.5));
        label->setAlignment(Qt::AlignCenter);
        label->hide();
        ui.lblScaleTT[static_cast<size_t>(i)] = label;
    }
    return ui;
}

// Tries sizes from `largest` downwards in half points and keeps the first at which the widest
// header fits a column. All columns are taken as equally wide, and `columns` must not be zero.
// With a contents width of 199 and 4 columns, the room is 49 - 3 = 46 pixels.
void FitGridFont(QWidget& grid, int columns, const QStringList& headers, double largest)
{
    // The header draws its texts one pixel in from each side of a cell.
    const int room = grid.contentsRect().width() / columns - 3;
    QFont font = boldFont(QStringLiteral("Arial"), largest);
    for (double points = largest;; points -= 0.5) {
        font.setPointSizeF(points);
        // Metrics describe the font as it was when they were made, so they are built anew for each
        // size.
        const QFontMetrics metrics(font);
        // Stays 0 for an empty header list, so the largest size is kept if the room is not
        // negative.
        int widest = 0;
        for (const QString& header : headers)
            widest = std::max(widest, metrics.horizontalAdvance(header));
        // The second test ends the search even when the text is still too wide: from 9 points it
        // stops at 5.0 after eight steps. A `largest` of 5 or less is tried once and kept.
        if (widest <= room || points <= kSmallestFont)
            break;
    }
    // Applies to the whole grid widget, not to the header alone.
    grid.setFont(font);
}
