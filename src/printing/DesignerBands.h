#pragma once

#include "printing/DesignerEdit.h"
#include "printing/LayoutFile.h"

#include <QList>
#include <QRectF>
#include <QString>

#include <array>
#include <optional>

// The band strip of the layout designer, free of widgets: where the six band
// frames and their buttons lie on the page panel, how far a band button may be
// dragged, what the buttons and line-count boxes say, the page's line budget,
// the row rules of text mode, the scroll ranges and the preview sheet. All in
// twips from the page panel's top-left corner.
namespace designer {

// The strip's bars: the header's title bar Command1 at the top, a band button
// under each band frame, the last (cmdPay) a little taller.
inline constexpr double kTitleBarHeight = 195;
inline constexpr double kHeaderFrameTop = 120;
inline constexpr double kBandButtonHeight = 195;
inline constexpr double kLastButtonHeight = 210;
// The least height a drag leaves a band.
inline constexpr double kLeastBandHeight = 15;
// The band heights a new layout starts with (header ... payments).
inline constexpr std::array<double, layout::kBandCount> kNewBandHeights{2175, 375, 1215, 375, 735, 405};
// The line limits a new layout starts with: the detail band without a limit
// (0), so that a voucher's lines follow one another down the page and go on
// to a next page only where the page ends; one line for the other bands,
// which the refresh sets to their heights.
inline constexpr std::array<double, layout::kBandCount> kNewLineLimits{1, 0, 1, 1, 1, 1};

// Which bands a layout shows: a receipt has header, detail and footer; an
// invoice adds the grand footer, the adjustments band when it is in use and
// the payments band when it has one.
struct BandSet {
    bool adjustOffered = true;  // not a receipt
    bool adjust = false;        // the adjustments band is in use
    bool pay = false;
    static BandSet of(const layout::Layout& l);
    bool shown(int band) const;
};

// The strip laid out: each frame under the button above it, each button under
// its frame. The button of index b closes band b (CmdHead, CmdDetail,
// CmdFooter, cmdAdjust, CmdGrand, cmdPay); while the adjustments band is not
// in use CmdFooter and its frame leave the chain and cmdAdjust closes the
// footer band. Hidden bands stay in the chain with their heights.
struct Strip {
    std::array<double, layout::kBandCount> frameTop{};
    std::array<double, layout::kBandCount> buttonTop{};
    double height = 0;  // the page panel: down to cmdPay's bottom
};
Strip stackBands(const std::array<double, layout::kBandCount>& heights, bool adjustInUse);
double buttonHeight(int button);

// The band a band button resizes, and the button whose bottom is its upper
// limit (-1: the title bar).
struct ButtonBand {
    int band = 0;
    int above = -1;
};
ButtonBand bandOfButton(int button, bool adjustInUse);

// The band's height for its button moved to `top`, or nullopt when the move
// is refused: the button would reach the button above the band, or cut a
// visible label of the band (lowestLabelBottom: the lowest bottom of its
// visible labels inside the frame; below 0 when it has none). The band is at
// least `least` twips high.
std::optional<double> bandHeightAt(const Strip& s, int button, bool adjustInUse, double top, double lowestLabelBottom,
                                   double least = kLeastBandHeight);
// Text mode: a released band button goes up to the 200-twip line of the page
// panel at or above its top.
double snapButtonTop(double top);

// What the band buttons and the line-count boxes say after a change.
struct RefreshInput {
    int slot = 1;
    BandSet bands;
    std::array<double, layout::kBandCount> heights{};
    double pageHeightCm = 0;
    int endSkip = 0;
    double forwardScroll = 0;
    double detailBox = 0;  // what the detail box holds now
    QString typeName;      // the voucher type's display name
};
struct StripText {
    // Command1, then the six band buttons; nullopt: left as it is.
    std::array<std::optional<QString>, 1 + layout::kBandCount> captions;
    // txtHead ... txtPay; nullopt: left as it is.
    std::array<std::optional<int>, layout::kBandCount> lineBoxes;
};
StripText stripText(const RefreshInput& in);

// Page height in text lines: the whole part of centimetres x 2.414.
int pageLines(double heightCm);
// The lines the page set-up takes: end skip, the forward scroll lines and the
// lines of the bands the layout has (the payments band not counted).
int usedPageLines(const layout::Layout& l);

// The row rules of text mode: one a text line, 20 twips below each line's start.
QList<int> rulerTops(double bandHeight);
// Where a band's rules run, in twips from its left edge: the header's and the
// grand footer's from -30 to 12000, the detail's and the footer's from 0 to
// 12000, the adjustments' from -270 to 11760, the payments' from 15 to 12045
// (on a page wider than that they stop short of its right edge).
struct RuleExtent {
    int from, to;
};
RuleExtent rulerExtent(int band);

// The page panel's place for a scroll value (one step is 100 twips).
inline double pagePanelOffset(int value) { return 500 - 100.0 * value; }
// The scroll bar's maximum for a panel of this extent in a view of this size,
// its margin of 500 twips on each side counted; 0 when it fits.
int scrollMaximum(double panelExtent, double viewExtent);

// The "Bind Field" menu's entry for an entry of a band's field list: a
// trailing "|digit" option mark is taken off, and the entry is hidden while
// its option is off (2: the due date of sales, slot 1, or of purchases, slot
// 5; 5: several sale rates). Empty and "***" entries are never shown.
struct MenuEntry {
    QString text;
    bool shown = true;
    bool operator==(const MenuEntry&) const = default;
};
struct FieldOptions {
    bool salesDue = false;
    bool purchaseDue = false;
    bool multiSaleRate = false;
    static FieldOptions fromProgramState();
};
MenuEntry fieldMenuEntry(const QString& name, int slot, const FieldOptions& options);

// The preview at zoom divisor d (4, 2, 1.333, 1): the panel centred on the
// window (never above or left of its corner), the sheet inside it, the Close button's place, and one text item for
// every label of the six bands, each band starting below the line counts of
// the bands above it (the line-count boxes) and the forward scroll lines.
struct PreviewItem {
    QString caption;
    double left = 0;
    double top = 0;
    bool visible = true;
    double fontSize = 9;
};
struct Preview {
    QRectF panel;
    QRectF paper;  // inside the panel
    QPointF close;  // the Close button, inside the panel
    QList<PreviewItem> items;
};
Preview buildPreview(const layout::Layout& l, double d, QSizeF closeButton, QSizeF window);
inline constexpr double kPreviewZooms[] = {4, 2, 1.333, 1};

// A new line of a band, as the band's line template starts: vertical, this
// long and this thick; a horizontal one keeps the length and is 120 twips high.
struct LineTemplate {
    double width;
    double height;
};
LineTemplate lineTemplate(int band);
inline constexpr double kHorizontalLineThickness = 120;
// A line's handles dragged `travel` twips along the line from where the drag
// started (negative: back toward the line's start). The far end (bottom or
// right) keeps the start; the near end (top or left) keeps the far end. A
// shortening that would leave 175 twips or less is not done.
LineGeom dragFarEnd(LineGeom g, double travel);
LineGeom dragNearEnd(LineGeom g, double travel);

}  // namespace designer
