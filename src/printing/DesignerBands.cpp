#include "printing/DesignerBands.h"

#include "core/state/ProgramState.h"

#include <algorithm>
#include <cmath>

namespace designer {

BandSet BandSet::of(const layout::Layout& l) {
    BandSet s;
    // An older header without an adjustments height shows a receipt's bands.
    s.adjustOffered = !l.kind.startsWith(QLatin1String("Receipt"), Qt::CaseInsensitive) &&
                      !(l.shortHeader && !l.hasAdjustBand());
    s.adjust = s.adjustOffered && l.hasAdjustBand();
    s.pay = s.adjustOffered && l.hasPayBand();
    return s;
}

bool BandSet::shown(int band) const {
    switch (band) {
        case layout::Adjust: return adjust;
        case layout::Grand: return adjustOffered;
        case layout::Pay: return pay;
        default: return band >= 0 && band < layout::kBandCount;
    }
}

double buttonHeight(int button) {
    if (button < 0) return kTitleBarHeight;
    return button == layout::Pay ? kLastButtonHeight : kBandButtonHeight;
}

Strip stackBands(const std::array<double, layout::kBandCount>& heights, bool adjustInUse) {
    Strip s;
    double top = kHeaderFrameTop;
    for (int b = 0; b < layout::kBandCount; ++b) {
        if (b == layout::Adjust && !adjustInUse) {
            // cmdAdjust takes CmdFooter's place right under the footer band.
            s.frameTop[b] = s.buttonTop[layout::Footer];
            s.buttonTop[b] = s.buttonTop[layout::Footer];
            top = s.buttonTop[b] + buttonHeight(b);
            continue;
        }
        s.frameTop[b] = top;
        s.buttonTop[b] = top + heights[b];
        top = s.buttonTop[b] + buttonHeight(b);
    }
    s.height = s.buttonTop[layout::Pay] + kLastButtonHeight;
    return s;
}

ButtonBand bandOfButton(int button, bool adjustInUse) {
    if (button == layout::Adjust && !adjustInUse) return {layout::Footer, layout::Detail};
    return {button, button - 1};
}

std::optional<double> bandHeightAt(const Strip& s, int button, bool adjustInUse, double top, double lowestLabelBottom,
                                   double least) {
    if (button < 0 || button >= layout::kBandCount) return std::nullopt;
    const ButtonBand bb = bandOfButton(button, adjustInUse);
    const double frameTop = s.frameTop[bb.band];
    if (lowestLabelBottom >= 0 && frameTop + lowestLabelBottom >= top) return std::nullopt;
    const double aboveBottom = bb.above < 0 ? kTitleBarHeight : s.buttonTop[bb.above] + buttonHeight(bb.above);
    if (aboveBottom >= top) return std::nullopt;
    return std::max(least, top - frameTop);
}

double snapButtonTop(double top) {
    int r = roundEven(top) % kLineTwips;
    if (r < 0) r += kLineTwips;
    return top - r;
}

int pageLines(double heightCm) {
    if (!(heightCm > 0)) return 0;
    // 2.414 lines a centimetre, counted exactly on whole centimetres.
    return static_cast<int>(static_cast<qint64>(std::floor(std::min(heightCm, 1e12))) * 2414 / 1000);
}

int usedPageLines(const layout::Layout& l) {
    const BandSet bands = BandSet::of(l);
    int used = static_cast<int>(l.endSkip) + static_cast<int>(l.forwardScroll);
    for (int b : {layout::Header, layout::Detail, layout::Footer}) used += bandLines(l.heights[b]);
    if (bands.adjustOffered) used += bandLines(l.heights[layout::Grand]);
    if (bands.adjust) used += bandLines(l.heights[layout::Adjust]);
    return used;
}

StripText stripText(const RefreshInput& in) {
    StripText out;
    std::array<int, layout::kBandCount> n{};
    for (int b = 0; b < layout::kBandCount; ++b) n[b] = bandLines(in.heights[b]);
    const auto lines = [&](const char* name, const char* sep, int count, const char* word) {
        return QString::fromLatin1(name) + QString::fromLatin1(sep) + QString::number(count) + QLatin1Char(' ') +
               QString::fromLatin1(word);
    };
    const int page = pageLines(in.pageHeightCm);
    int detailMax = page - n[layout::Header] - n[layout::Footer] - in.endSkip - static_cast<int>(in.forwardScroll);
    if (in.slot < 6) detailMax -= n[layout::Adjust] + n[layout::Grand];
    const bool threeBands = !in.bands.adjustOffered;
    const QString detailLabel = !threeBands && in.bands.adjust && !in.bands.pay ? QStringLiteral("Detail Max Lines")
                                                                                 : QStringLiteral("Detail: Max Lines");
    const QString endBar = in.typeName + QStringLiteral(" :- ") + QStringLiteral("Max Lines") + QString::number(page) +
                           QStringLiteral(", ") + detailLabel + QLatin1Char(' ') + QString::number(detailMax);
    auto& c = out.captions;
    auto& box = out.lineBoxes;
    if (threeBands) {
        c[0] = lines("Header", " : ", n[layout::Header], "Lines");
        c[1] = lines("Detail", ": ", n[layout::Detail], "Lines");
        c[2] = lines("Footer", ": ", n[layout::Footer], "Lines");
        c[3] = endBar;
        for (int b : {layout::Header, layout::Footer}) box[b] = n[b];
        // From slot 6 on the detail box always takes the band's line count; for
        // the others a box of 0 (no limit) stays so.
        if (in.slot >= 6 || in.detailBox != 0) box[layout::Detail] = n[layout::Detail];
        return out;
    }
    c[0] = in.bands.adjust ? lines("Header", " : ", n[layout::Header], "Lines")
                           : lines("Header", " : ", n[layout::Header], " Lines");
    c[1] = lines("Detail", ": ", n[layout::Detail], "Line(s)");
    c[2] = lines("Footer", ": ", n[layout::Footer], "Line(s)");
    if (in.bands.adjust) {
        c[3] = lines("Adjustments", ": ", n[layout::Adjust], "Lines");
        box[layout::Adjust] = n[layout::Adjust];
    }
    c[4] = lines("Grand Footer", ": ", n[layout::Grand], "Lines");
    c[5] = in.bands.pay ? lines("Payments", " : ", n[layout::Pay], "Lines") : endBar;
    if (in.bands.pay) c[6] = endBar;
    box[layout::Header] = n[layout::Header];
    // A detail box of 0 means no limit and stays so.
    if (in.detailBox != 0) box[layout::Detail] = n[layout::Detail];
    for (int b : {layout::Footer, layout::Grand, layout::Pay}) box[b] = n[b];
    return out;
}

RuleExtent rulerExtent(int band) {
    switch (band) {
    case layout::Header:
    case layout::Grand: return {-30, 12000};
    case layout::Adjust: return {-270, 11760};
    case layout::Pay: return {15, 12045};
    default: return {0, 12000};
    }
}

QList<int> rulerTops(double bandHeight) {
    QList<int> tops;
    const int n = roundEven(bandHeight / kLineTwips);
    for (int i = 1; i <= n; ++i) tops << kLineTwips * i + 20;
    return tops;
}

int scrollMaximum(double panelExtent, double viewExtent) {
    const double over = (panelExtent + 2 * 500 - viewExtent) / 100;
    return over > 0 ? static_cast<int>(std::ceil(over)) : 0;
}

FieldOptions FieldOptions::fromProgramState() { return {gBlnSalesDue, gBlnPurDue, gBlnMultiSaleRate}; }

MenuEntry fieldMenuEntry(const QString& name, int slot, const FieldOptions& options) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty() || trimmed.compare(QLatin1String("***"), Qt::CaseInsensitive) == 0) return {name, false};
    if (!name.contains(QLatin1Char('|')) || name.size() < 2) return {name, true};
    const int mark = name.back().digitValue();
    MenuEntry e{name.chopped(2), true};
    if (mark == 2 && slot == 1 && !options.salesDue) e.shown = false;
    if (mark == 2 && slot == 5 && !options.purchaseDue) e.shown = false;
    if (mark == 5 && !options.multiSaleRate) e.shown = false;
    if (e.text.trimmed().isEmpty()) e.shown = false;
    return e;
}

Preview buildPreview(const layout::Layout& l, double d, QSizeF closeButton, QSizeF window) {
    Preview p;
    const double paperWidth = l.pageWidth * kTwipsPerCm / d;
    const double paperHeight = l.pageHeight * kTwipsPerCm / d;
    const double panelWidth = paperWidth + 200;
    const double panelHeight = paperHeight + 2 * closeButton.height();
    // Centred on the window; a panel larger than the window starts at its top
    // left corner, so the sheet's top shows (the rest is dragged into view).
    p.panel = QRectF(std::max(0.0, (window.width() - panelWidth) / 2), std::max(0.0, (window.height() - panelHeight) / 2),
                     panelWidth, panelHeight);
    p.paper = QRectF(100, 200, paperWidth, paperHeight);
    p.close = QPointF(panelWidth - closeButton.width() - closeButton.width() / 4,
                      panelHeight - closeButton.height() - closeButton.height() / 4);
    // Each band starts below the forward scroll lines and the lines of the bands above it.
    double lines = l.forwardScroll;
    for (int b = 0; b < layout::kBandCount; ++b) {
        const double offset = lines * kLineTwips;
        for (const layout::Label& lb : l.bands[b].labels)
            p.items << PreviewItem{lb.caption, p.paper.left() + lb.left / d, p.paper.top() + (offset + lb.top) / d,
                                   lb.visible, lb.fontSize / d};
        lines += l.lineLimits[b];
    }
    return p;
}

LineTemplate lineTemplate(int band) {
    static constexpr LineTemplate templates[] = {{165, 945}, {150, 195}, {150, 615}, {120, 315}, {150, 510}, {180, 300}};
    return templates[std::clamp(band, 0, layout::kBandCount - 1)];
}

namespace {
constexpr double kShortestLine = 175;
}

LineGeom dragFarEnd(LineGeom g, double travel) {
    if (travel < 0) {
        if (g.length + travel > kShortestLine) g.length += travel;
    } else {
        g.length += travel;
    }
    return g;
}

LineGeom dragNearEnd(LineGeom g, double travel) {
    double& start = g.vertical ? g.top : g.left;
    if (travel < 0) {
        start += travel;
        g.length -= travel;
    } else if (travel > 0 && g.length - travel > kShortestLine) {
        g.length -= travel;
        start += travel;
    }
    return g;
}

}  // namespace designer
