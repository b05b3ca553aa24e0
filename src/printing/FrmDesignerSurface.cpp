// The layout designer's design surface: the page panel with its band strip,
// the labels, lines and logo on the bands, the keys and item commands, and the
// preview.
#include "printing/FrmDesigner.h"

#include "core/controls/SuperLine.h"
#include "core/numbers/Conversions.h"
#include "platform/MsgBox.h"
#include "platform/Twips.h"
#include "printing/DesignerBands.h"
#include "printing/DesignerEdit.h"
#include "printing/LayoutSlots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QImageReader>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QToolBar>

#include <algorithm>

namespace {

// A band frame: white, and in text mode ruled once a text line.
class BandFrame : public QFrame {
public:
    using QFrame::QFrame;
    QList<int> rules;  // twips from the frame's top
    designer::RuleExtent ruleExtent{0, 12000};
    QColor ruleColour;

protected:
    void paintEvent(QPaintEvent* e) override {
        QFrame::paintEvent(e);
        if (rules.isEmpty()) return;
        QPainter p(this);
        p.setPen(ruleColour);
        const int from = Twips::toPixels(ruleExtent.from), to = Twips::toPixels(ruleExtent.to);
        for (int y : rules) p.drawLine(from, Twips::toPixels(y), to, Twips::toPixels(y));
    }
};

QPoint twipsAt(const QMouseEvent* m) {
    return {Twips::fromPixels(qRound(m->position().x())), Twips::fromPixels(qRound(m->position().y()))};
}

bool isMouse(QEvent::Type t) {
    return t == QEvent::MouseButtonPress || t == QEvent::MouseMove || t == QEvent::MouseButtonRelease ||
           t == QEvent::MouseButtonDblClick;
}

// Button colours of the strip, from Command1 down to cmdPay.
constexpr int kBarColours[][3] = {{255, 192, 255}, {192, 192, 255}, {192, 255, 255}, {255, 255, 192},
                                  {255, 224, 192}, {158, 224, 197}, {255, 192, 192}};

void colourBar(QPushButton* b, int i) {
    b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(%1,%2,%3); font-weight: bold; border: 1px solid gray; }")
                         .arg(kBarColours[i][0])
                         .arg(kBarColours[i][1])
                         .arg(kBarColours[i][2]));
    b->setCursor(Qt::SizeVerCursor);
    b->setFocusPolicy(Qt::NoFocus);
}

}  // namespace

void FrmDesigner::buildSurface(QBoxLayout* outer) {
    FraEdit = new QWidget(this);
    FraEdit->setObjectName(QStringLiteral("FraEdit"));
    auto* grid = new QGridLayout(FraEdit);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(0);
    FraWork = new QWidget(FraEdit);
    FraWork->setObjectName(QStringLiteral("FraWork"));
    FraWork->installEventFilter(this);
    HScroll1 = new QScrollBar(Qt::Horizontal, FraEdit);
    HScroll1->setObjectName(QStringLiteral("HScroll1"));
    inVScroll = new QScrollBar(Qt::Vertical, FraEdit);
    inVScroll->setObjectName(QStringLiteral("inVScroll"));
    grid->addWidget(FraWork, 0, 0);
    grid->addWidget(inVScroll, 0, 1);
    grid->addWidget(HScroll1, 1, 0);
    grid->setRowStretch(0, 1);
    grid->setColumnStretch(0, 1);
    // One step of either bar moves the page panel 100 twips.
    connect(HScroll1, &QScrollBar::valueChanged, this,
            [this](int v) { Twips::setLeft(fraPage, designer::pagePanelOffset(v)); });
    connect(inVScroll, &QScrollBar::valueChanged, this,
            [this](int v) { Twips::setTop(fraPage, designer::pagePanelOffset(v)); });

    fraPage = new QWidget(FraWork);
    fraPage->setObjectName(QStringLiteral("fraPage"));
    Command1 = new QPushButton(QStringLiteral("Header"), fraPage);
    Command1->setObjectName(QStringLiteral("Command1"));
    Command1->setEnabled(false);
    colourBar(Command1, 0);
    const struct {
        const char *frame, *bar, *caption;
    } names[] = {{"FrHead", "CmdHead", "Detail"},      {"FrDetail", "CmdDetail", "Footer"},
                 {"FrFooter", "CmdFooter", "Adjustments"}, {"FrAdjustDetail", "cmdAdjust", "Grand Footer"},
                 {"FrGrand", "CmdGrand", "Payments"},  {"frPayDetail", "cmdPay", ""}};
    for (int b = 0; b < layout::kBandCount; ++b) {
        auto* frame = new BandFrame(fraPage);
        frame->setObjectName(QString::fromLatin1(names[b].frame));
        frame->setAutoFillBackground(true);
        QPalette pal = frame->palette();
        pal.setColor(QPalette::Window, Qt::white);
        frame->setPalette(pal);
        frame->ruleColour = b == layout::Header ? QColor(192, 192, 192) : frame->palette().color(QPalette::Mid);
        frame->ruleExtent = designer::rulerExtent(b);
        frame->installEventFilter(this);
        auto* bar = new QPushButton(QString::fromLatin1(names[b].caption), fraPage);
        bar->setObjectName(QString::fromLatin1(names[b].bar));
        bar->setEnabled(false);
        colourBar(bar, b + 1);
        bar->installEventFilter(this);
        // A click seats the button under its band again and draws the rules anew.
        connect(bar, &QPushButton::clicked, this, [this] { stackBands(); });
        bandFrames_[b] = frame;
        bandBars_[b] = bar;
        // The band's drag outline and caption editor.
        auto* outline = new QFrame(frame);
        outline->setObjectName(QStringLiteral("ShpLabel%1").arg(b));
        outline->setStyleSheet(QStringLiteral("QFrame { border: 1px solid rgb(192,192,192); background: transparent; }"));
        outline->setAttribute(Qt::WA_TransparentForMouseEvents);
        outline->hide();
        outlines_[b] = outline;
        auto* editor = new QLineEdit(frame);
        editor->setObjectName(QStringLiteral("txtSetCaption%1").arg(b));
        editor->setFont(QFont(QStringLiteral("Courier New"), 9));
        editor->hide();
        connect(editor, &QLineEdit::textEdited, this, [this, b] { captionTyped(b); });
        connect(editor, &QLineEdit::returnPressed, editor, &QWidget::hide);
        captionEditors_[b] = editor;
    }
    ShpDrag = new QFrame(bandFrames_[layout::Header]);
    ShpDrag->setObjectName(QStringLiteral("ShpDrag"));
    ShpDrag->setStyleSheet(QStringLiteral("QFrame { border: 1px dotted gray; background: transparent; }"));
    ShpDrag->setAttribute(Qt::WA_TransparentForMouseEvents);
    ShpDrag->hide();
    picLogo = new QLabel(bandFrames_[layout::Header]);
    picLogo->setObjectName(QStringLiteral("picLogo"));
    picLogo->setFocusPolicy(Qt::ClickFocus);
    picLogo->setScaledContents(true);
    picLogo->setFrameStyle(QFrame::Panel | QFrame::Raised);
    picLogo->installEventFilter(this);
    Twips::Move(picLogo, 4200, 135, 630, 630);
    picLogo->hide();
    FraEdit->hide();
    outer->addWidget(FraEdit, 1);

    FrPreview = new QGroupBox(QStringLiteral("Preview"), this);
    FrPreview->setObjectName(QStringLiteral("FrPreview"));
    FrPreview->setStyleSheet(QStringLiteral("QGroupBox#FrPreview::title { color: rgb(0,0,192); }"));
    FrPreview->installEventFilter(this);
    shpPaper = new QFrame(FrPreview);
    shpPaper->setObjectName(QStringLiteral("shpPaper"));
    shpPaper->setFrameShape(QFrame::Box);
    shpPaper->setAutoFillBackground(true);
    shpPaper->setAttribute(Qt::WA_TransparentForMouseEvents);
    cmdclose = new QPushButton(QStringLiteral("Close"), FrPreview);
    cmdclose->setObjectName(QStringLiteral("cmdclose"));
    Twips::setWidth(cmdclose, 1005);
    Twips::setHeight(cmdclose, 285);
    connect(cmdclose, &QPushButton::clicked, this, &FrmDesigner::closePreview);
    FrPreview->hide();
}

// --- The band strip ----------------------------------------------------------

designer::Strip FrmDesigner::strip() const { return designer::stackBands(layout_.heights, bandSet().adjust); }

double FrmDesigner::frameWidth() const { return designer::pageWidthTwips(layout_.pageWidth); }

double FrmDesigner::frameHeight(int b) const { return layout_.heights[b]; }

double FrmDesigner::lowestLabelBottom(int b) const {
    double lowest = -1;
    for (int i = 0; i < layout_.bands[b].labels.size() && i < labelWidgets_[b].size(); ++i)
        if (layout_.bands[b].labels.at(i).visible)
            lowest = std::max(lowest, layout_.bands[b].labels.at(i).top + Twips::Height(labelWidgets_[b].at(i)));
    return lowest;
}

void FrmDesigner::applyPageWidth() {
    const double w = frameWidth();
    Twips::setWidth(Command1, w);
    for (int b = 0; b < layout::kBandCount; ++b) {
        Twips::setWidth(bandFrames_[b], w);
        Twips::setWidth(bandBars_[b], w);
    }
    Twips::setWidth(fraPage, w);
    updateScrollBars();
}

void FrmDesigner::stackBands() {
    const designer::BandSet bands = bandSet();
    const designer::Strip s = strip();
    const double w = frameWidth();
    Twips::Move(Command1, 0, 0, w, designer::kTitleBarHeight);
    for (int b = 0; b < layout::kBandCount; ++b) {
        auto* frame = static_cast<BandFrame*>(bandFrames_[b]);
        Twips::Move(frame, 0, s.frameTop[b], w, layout_.heights[b]);
        frame->setVisible(bands.shown(b));
        frame->rules = layout_.textMode() ? designer::rulerTops(layout_.heights[b]) : QList<int>();
        frame->update();
        Twips::Move(bandBars_[b], 0, s.buttonTop[b], w, designer::buttonHeight(b));
    }
    // The buttons of the bands the layout has; cmdAdjust closes the footer
    // band while the adjustments band is not in use.
    bandBars_[layout::Footer]->setVisible(bands.adjust || !bands.adjustOffered);
    bandBars_[layout::Adjust]->setVisible(bands.adjustOffered);
    bandBars_[layout::Grand]->setVisible(bands.adjustOffered);
    bandBars_[layout::Pay]->setVisible(bands.pay);
    for (QPushButton* bar : bandBars_) bar->raise();
    Command1->raise();
    Twips::setHeight(fraPage, s.height);
    Twips::setWidth(fraPage, w);
    updateScrollBars();
}

void FrmDesigner::updateScrollBars() {
    const auto fit = [](QScrollBar* bar, double extent, double view) {
        const int max = designer::scrollMaximum(extent, view);
        bar->setRange(0, max);
        bar->setSingleStep(2);
        bar->setPageStep(65);
        bar->setVisible(max > 0);
    };
    fit(inVScroll, Twips::Height(fraPage), Twips::Height(FraWork));
    fit(HScroll1, Twips::Width(fraPage), Twips::Width(FraWork));
    Twips::setLeft(fraPage, designer::pagePanelOffset(HScroll1->value()));
    Twips::setTop(fraPage, designer::pagePanelOffset(inVScroll->value()));
}

void FrmDesigner::sbRefreshBands() {
    layout_.endSkip = designer::roundEven(Val(Text3->text()));
    designer::RefreshInput in;
    in.slot = intSlot;
    in.bands = bandSet();
    in.heights = layout_.heights;
    in.pageHeightCm = Val(txtHeight->text());
    in.endSkip = int(layout_.endSkip);
    in.forwardScroll = Val(txtFScroll->text());
    in.detailBox = Val(limitBoxes_[layout::Detail]->text());
    in.typeName = QString::fromLatin1(LayoutSlots::slot(intSlot) ? LayoutSlots::slot(intSlot)->listText : "");
    const designer::StripText t = designer::stripText(in);
    if (t.captions[0]) Command1->setText(*t.captions[0]);
    for (int b = 0; b < layout::kBandCount; ++b) {
        if (t.captions[1 + b]) bandBars_[b]->setText(*t.captions[1 + b]);
        // The line-count boxes are the band limits the file keeps.
        if (t.lineBoxes[b]) {
            limitBoxes_[b]->setText(QString::number(*t.lineBoxes[b]));
            layout_.lineLimits[b] = *t.lineBoxes[b];
        }
    }
    updateScrollBars();
}

void FrmDesigner::setBandHeight(int b, double twips) {
    if (layout_.heights[b] == twips) return;
    layout_.heights[b] = twips;
    markChanged();
    stackBands();
}

bool FrmDesigner::bandButtonEvent(int button, QEvent* e) {
    if (!isMouse(e->type())) return false;
    auto* m = static_cast<QMouseEvent*>(e);
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            blnBandDrag = true;
            sbRefreshBands();
            break;
        case QEvent::MouseMove: {
            // Only the left button alone drags; the button's top follows the pointer.
            if (m->buttons() != Qt::LeftButton || !blnBandDrag) break;
            const bool adjust = bandSet().adjust;
            const designer::Strip s = strip();
            const int band = designer::bandOfButton(button, adjust).band;
            const double top = s.buttonTop[button] + twipsAt(m).y();
            if (const auto h = designer::bandHeightAt(s, button, adjust, top, lowestLabelBottom(band)))
                setBandHeight(band, *h);
            break;
        }
        case QEvent::MouseButtonRelease: bandButtonUp(button); break;
        default: break;
    }
    return false;
}

void FrmDesigner::bandButtonUp(int button) {
    if (!layout_.textMode()) {
        sbRefreshBands();
        blnBandDrag = false;
        return;
    }
    // Text mode: up to the text line at or above the button, unless that cuts a
    // label or reaches the button above (then nothing changes).
    const bool adjust = bandSet().adjust;
    const designer::Strip s = strip();
    const int band = designer::bandOfButton(button, adjust).band;
    const double snapped = designer::snapButtonTop(s.buttonTop[button]);
    const double least = button == layout::Detail ? 0 : designer::kLeastBandHeight;
    const auto h = designer::bandHeightAt(s, button, adjust, snapped, lowestLabelBottom(band), least);
    if (!h) return;
    setBandHeight(band, *h);
    sbRefreshBands();
    blnBandDrag = false;
}

namespace {

// A new label keeps the height it was given until its caption or font changes;
// the property holds the caption and font it was given that height with.
const char* const kHeldHeight = "heldHeightFor";
QString fitOf(const QLabel* w) { return w->text() + QChar(0) + w->font().toString(); }

}  // namespace

// --- The surface drawn from the layout ----------------------------------------

void FrmDesigner::sbShowLayout() {
    selectedItem = nullptr;
    for (int b = 0; b < layout::kBandCount; ++b) {
        qDeleteAll(labelWidgets_[b]);
        labelWidgets_[b].clear();
        qDeleteAll(lineWidgets_[b]);
        lineWidgets_[b].clear();
        drag_[b] = {};
        outlines_[b]->hide();
        captionEditors_[b]->hide();
        for (int i = 0; i < layout_.bands[b].labels.size(); ++i) labelWidgets_[b] << makeLabelWidget(b, i);
        for (int i = 0; i < layout_.bands[b].lines.size(); ++i) lineWidgets_[b] << makeLineWidget(b, i);
        bandFrames_[b]->setEnabled(true);
        bandBars_[b]->setEnabled(true);
    }
    Command1->setEnabled(true);
    showLogo();
    sbShowSettings();
    showFontTools(!layout_.textMode());
    applyPageWidth();
    stackBands();
    sbRefreshBands();
}

void FrmDesigner::showFontTools(bool shown) {
    for (QWidget* w : {static_cast<QWidget*>(cmdPic), static_cast<QWidget*>(bcfont), static_cast<QWidget*>(txtfontsize), ud})
        w->setVisible(shown);
}

QWidget* FrmDesigner::makeLabelWidget(int b, int i) {
    auto* w = new QLabel(bandFrames_[b]);
    w->setObjectName(QStringLiteral("%1Label%2").arg(layout::bandLetter(b)).arg(i + 1));
    w->setAutoFillBackground(true);
    w->installEventFilter(this);
    labelWidgets_[b].insert(i, w);
    showLabel(b, i);
    labelWidgets_[b].removeAt(i);
    return w;
}

void FrmDesigner::showLabel(int b, int i) {
    auto* w = qobject_cast<QLabel*>(labelWidgets_[b].value(i));
    if (!w) return;
    const layout::Label& lb = layout_.bands[b].labels.at(i);
    w->setText(lb.caption);
    QFont f = w->font();
    if (!lb.fontName.isEmpty()) f.setFamily(lb.fontName);
    if (lb.fontSize > 0) f.setPointSizeF(lb.fontSize);
    f.setBold(lb.bold);
    w->setFont(f);
    // The highlighted label is yellow, the others white; bound labels are red.
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, highlight_ == QPoint(b, i) ? QColor(255, 255, 0) : QColor(255, 255, 255));
    pal.setColor(QPalette::WindowText, lb.boundField.isEmpty() ? QColor(0, 0, 0) : QColor(255, 0, 0));
    w->setPalette(pal);
    w->adjustSize();
    const QVariant held = w->property(kHeldHeight);
    if (held.isValid()) {
        if (held.toString() == fitOf(w)) Twips::setHeight(w, designer::kNewLabelHeight);
        else w->setProperty(kHeldHeight, QVariant());
    }
    Twips::setLeft(w, lb.left);
    Twips::setTop(w, lb.top);
    w->setVisible(lb.visible);
}

void FrmDesigner::sbSetBGColor() {
    for (int b = 0; b < layout::kBandCount; ++b)
        for (int i = 0; i < labelWidgets_[b].size(); ++i) showLabel(b, i);
}

void FrmDesigner::showLogo() {
    const bool shown = layout_.logo && layout_.logo->visible;
    if (shown) {
        // The logo is only ever read as a picture.
        const QImage image = QImageReader(layout_.logo->picture).read();
        picLogo->setPixmap(image.isNull() ? QPixmap() : QPixmap::fromImage(image));
        Twips::Move(picLogo, layout_.logo->left, layout_.logo->top, 630, 630);
    }
    picLogo->setVisible(shown);
}

// --- Labels ----------------------------------------------------------------------

layout::Label* FrmDesigner::selectedModelLabel() {
    const int b = intBand - 1;
    if (b < 0 || b >= layout::kBandCount) return nullptr;
    const int i = intLabel[b];
    if (i < 1 || i > layout_.bands[b].labels.size()) return nullptr;
    return &layout_.bands[b].labels[i - 1];
}

void FrmDesigner::selectLabel(int band, int index) {
    if (band < 1 || band > layout::kBandCount) return;
    intBand = band;
    const int b = band - 1;
    if (index < 1 || index > labelWidgets_[b].size()) return;
    intLabel[b] = index;
    selectedItem = labelWidgets_[b].at(index - 1);
}

bool FrmDesigner::createLabel(int band, QPoint press) {
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return false;
    if (layout_.bands[b].labels.size() >= layout::kMaxBandRecords) {
        message(QStringLiteral("A band holds at most %1 labels.").arg(layout::kMaxBandRecords));
        return false;
    }
    blnBandPressed = false;
    blnLabelTool = false;
    const int n = int(layout_.bands[b].labels.size()) + 1;
    QString font = bcfont->currentText().trimmed();
    if (font.isEmpty()) font = QStringLiteral("Courier New");
    // A new label is free text, left-aligned, whatever label had its number before.
    layout_.bands[b].labels << designer::newLabel(
        b, n, {double(press.x()), double(press.y() - designer::kNewLabelRise)}, font);
    intBand = band;
    intLabel[b] = n;
    intLastLabel = n;
    intLastLabelBand = band;
    highlight_ = {b, n - 1};
    QWidget* w = makeLabelWidget(b, n - 1);
    w->setProperty(kHeldHeight, fitOf(qobject_cast<QLabel*>(w)));
    Twips::setHeight(w, designer::kNewLabelHeight);
    labelWidgets_[b] << w;
    selectedItem = w;
    markChanged();
    sbSetBGColor();
    if (layout_.textMode())
        placeSelected(b, press.x(), press.y());
    else
        placeSelected(b, press.x(), press.y() - designer::kNewLabelRise);
    settingFontSize_ = true;
    txtfontsize->setText(QStringLiteral("9"));
    settingFontSize_ = false;
    return true;
}

void FrmDesigner::placeSelected(int b, double x, double y) {
    const int i = intLabel[b];
    if (i < 1 || i > layout_.bands[b].labels.size()) return;
    layout::Label& lb = layout_.bands[b].labels[i - 1];
    QWidget* w = labelWidgets_[b].at(i - 1);
    const double width = Twips::Width(w), height = Twips::Height(w);
    // In both print modes the label stays inside the band across and takes
    // the 200-twip line nearest above its drop.
    const designer::TextPlacement t = designer::placeTextLabel(designer::roundEven(x), designer::roundEven(y), lb.top,
                                                               width, height, frameWidth(), frameHeight(b));
    if (t.pos.left != lb.left || t.pos.top != lb.top) markChanged();
    lb.left = t.pos.left;
    lb.top = t.pos.top;
    showLabel(b, i - 1);
    // While CmdFooter is hidden (an invoice without its adjustments band,
    // cmdAdjust closing the footer) the footer band does not grow; a
    // receipt's footer, closed by CmdFooter, grows as every other band.
    const designer::BandSet bands = bandSet();
    if (b == layout::Footer && bands.adjustOffered && !bands.adjust) return;
    // A label reaching the band's bottom grows the band under it. A band the
    // label fits in keeps its height: placing a label never shrinks a band.
    setBandHeight(b, t.bandHeight);
    sbRefreshBands();
}

bool FrmDesigner::labelEvent(int b, int i, QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint at = twipsAt(m);
    QWidget* w = labelWidgets_[b].at(i);
    layout::Label& lb = layout_.bands[b].labels[i];
    Drag& d = drag_[b];
    switch (e->type()) {
        case QEvent::MouseButtonPress: {
            selectLabel(b + 1, i + 1);
            d.start = at;
            d.startPos = QPointF(lb.left, lb.top);
            d.on = true;
            outlines_[b]->resize(w->size());
            highlight_ = {b, i};
            sbSetBGColor();
            intLastLabel = i + 1;
            intLastLabelBand = b + 1;
            txtlabelKeyPress->setFocus();
            captionEditors_[b]->hide();
            // The size box and the font list show the label's font; the label keeps its size.
            settingFontSize_ = true;
            txtfontsize->setText(layout::numberText(lb.fontSize));
            settingFontSize_ = false;
            if (!lb.fontName.isEmpty()) bcfont->setCurrentText(lb.fontName);
            sbFillBindMenu(b + 1);
            return true;
        }
        case QEvent::MouseMove: {
            // The outline follows the left button alone while the pointer is inside the band.
            const double y = lb.top + at.y();
            if (m->buttons() != Qt::LeftButton || !d.on || y < 0 || y >= frameHeight(b)) return true;
            d.last = at.isNull() ? QPoint(0, 1) : at;
            outlines_[b]->show();
            outlines_[b]->raise();
            Twips::setLeft(outlines_[b], d.startPos.x() + at.x() - d.start.x());
            Twips::setTop(outlines_[b], d.startPos.y() + at.y() - d.start.y());
            return true;
        }
        case QEvent::MouseButtonRelease: {
            if (m->button() != Qt::LeftButton || !d.on) return true;
            outlines_[b]->hide();
            d.on = false;
            if (d.last.isNull()) return true;
            const QPoint last = d.last;
            d.last = {};
            intBand = b + 1;
            placeSelected(b, last.x() + lb.left - d.start.x(), last.y() + lb.top - d.start.y());
            return true;
        }
        case QEvent::MouseButtonDblClick:
            selectLabel(b + 1, i + 1);
            sbEditCaption();
            return true;
        default: return false;
    }
}

void FrmDesigner::labelKey(int key) {
    const int b = intBand - 1;
    layout::Label* lb = selectedModelLabel();
    if (!lb) return;
    QWidget* w = labelWidgets_[b].at(intLabel[b] - 1);
    if (key == Qt::Key_Delete) {
        if (lb->visible) markChanged();
        sbHideLabel(intLabel[b]);
    }
    static const std::pair<int, designer::Key> keys[] = {{Qt::Key_Left, designer::Key::Left},
                                                         {Qt::Key_Up, designer::Key::Up},
                                                         {Qt::Key_Right, designer::Key::Right},
                                                         {Qt::Key_Down, designer::Key::Down}};
    for (const auto& [code, k] : keys) {
        if (code != key) continue;
        const designer::Pos p = designer::nudgeLabel(k, {lb->left, lb->top}, Twips::Width(w), Twips::Height(w),
                                                     frameWidth(), frameHeight(b));
        if (p.left != lb->left || p.top != lb->top) markChanged();
        lb->left = p.left;
        lb->top = p.top;
        showLabel(b, intLabel[b] - 1);
    }
    // Text mode keeps the label on its text line, whatever the key.
    if (layout_.textMode()) placeSelected(b, designer::roundEven(lb->left), designer::roundEven(lb->top));
}

void FrmDesigner::sbHideLabel(int index) {
    const int b = intBand - 1;
    if (index <= 0 || b < 0 || b >= layout::kBandCount || index > labelWidgets_[b].size()) return;
    labelWidgets_[b].at(index - 1)->hide();
    layout_.bands[b].labels[index - 1].visible = false;
}

void FrmDesigner::sbSnapAllLabels() {
    for (int b = 0; b < layout::kBandCount; ++b)
        for (int i = 0; i < layout_.bands[b].labels.size(); ++i) {
            intBand = b + 1;
            intLabel[b] = i + 1;
            const layout::Label& lb = layout_.bands[b].labels.at(i);
            placeSelected(b, designer::roundEven(lb.left), designer::roundEven(lb.top));
        }
}

// --- Band frames ----------------------------------------------------------------

bool FrmDesigner::bandFrameEvent(int b, QEvent* e) {
    auto* m = static_cast<QMouseEvent*>(e);
    const QPoint at = twipsAt(m);
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            captionEditors_[b]->hide();
            if (m->button() == Qt::LeftButton) {
                press_[b] = at;
                blnBandPressed = true;
                if (b == layout::Header) {
                    blnHeadRubberBand = true;
                    Twips::Move(ShpDrag, at.x(), at.y(), 0, 0);
                }
                if (blnLabelTool)
                    createLabel(b + 1, at);
                else if (blnLineTool)
                    placeLine(b + 1, at);
            }
            // A press leaves the current band as it is; the Bind Field menu offers this band's fields.
            sbFillBindMenu(b + 1);
            return true;
        case QEvent::MouseMove:
            if (b != layout::Header || !blnHeadRubberBand) return true;
            // The rubber band keeps its last size in a direction the pointer went back past.
            if (at.x() >= Twips::Left(ShpDrag)) Twips::setWidth(ShpDrag, at.x() - Twips::Left(ShpDrag));
            if (at.y() >= Twips::Top(ShpDrag)) Twips::setHeight(ShpDrag, at.y() - Twips::Top(ShpDrag));
            ShpDrag->show();
            ShpDrag->raise();
            return true;
        case QEvent::MouseButtonRelease:
            if (b == layout::Header) {
                ShpDrag->hide();
                blnHeadRubberBand = false;
            }
            return true;
        case QEvent::MouseButtonDblClick:
            // A double-click is a press on the band first.
            if (m->button() == Qt::LeftButton) {
                press_[b] = at;
                blnBandPressed = true;
            }
            sbFillBindMenu(b + 1);
            if (blnBandPressed) {
                createLabel(b + 1, press_[b]);
            } else {
                settingFontSize_ = true;
                txtfontsize->setText(QStringLiteral("9"));
                settingFontSize_ = false;
            }
            return true;
        default: return false;
    }
}

// --- Lines ------------------------------------------------------------------------

namespace {
enum LinePart { Body, FarHandle, NearHandle };
enum LineAction { Down, Move, Up };
}  // namespace

SuperLine* FrmDesigner::makeLineWidget(int b, int i) {
    auto* w = new SuperLine(bandFrames_[b]);
    w->setObjectName(QStringLiteral("%1Line%2").arg(layout::bandLetter(b)).arg(i + 1));
    const auto on = [this, b, w](int what) {
        return [this, b, w, what](int& button, int&, float& x, float& y) { lineMouse(b, w, what, button, x, y); };
    };
    connect(w, &SuperLine::MouseDown, this, on(Down * 3 + Body));
    connect(w, &SuperLine::BHandlerMouseDown, this, on(Down * 3 + FarHandle));
    connect(w, &SuperLine::THandlerMouseDown, this, on(Down * 3 + NearHandle));
    connect(w, &SuperLine::MouseMove, this, on(Move * 3 + Body));
    connect(w, &SuperLine::BHandlerMouseMove, this, on(Move * 3 + FarHandle));
    connect(w, &SuperLine::THandlerMouseMove, this, on(Move * 3 + NearHandle));
    connect(w, &SuperLine::MouseUp, this, on(Up * 3 + Body));
    connect(w, &SuperLine::KeyDown, this, [this, b, w](int& key, int& shift) { lineKey(b, w, key, shift); });
    lineWidgets_[b].insert(i, w);
    showLine(b, i);
    lineWidgets_[b].removeAt(i);
    return w;
}

void FrmDesigner::showLine(int b, int i) {
    SuperLine* w = lineWidgets_[b].value(i);
    if (!w) return;
    const layout::Line& ln = layout_.bands[b].lines.at(i);
    w->setOrientation(ln.vertical() ? 2 : 1);
    if (ln.vertical())
        w->setHeight(ln.length);
    else
        w->setWidth(ln.length);
    Twips::setLeft(w, ln.left);
    Twips::setTop(w, ln.top);
    w->setVisible(ln.visible);
}

void FrmDesigner::settleOpenedLines() {
    for (int b = 0; b < layout::kBandCount; ++b) {
        // A band the layout leaves out has no room to settle into.
        if (frameHeight(b) <= 0) continue;
        for (int i = 0; i < layout_.bands[b].lines.size(); ++i) {
            SuperLine* w = lineWidgets_[b].value(i);
            if (!w) continue;
            layout::Line& ln = layout_.bands[b].lines[i];
            const double thickness = ln.vertical() ? w->Width() : w->Height();
            const designer::LineGeom g = designer::settleLine({ln.left, ln.top, ln.length, ln.vertical()}, thickness,
                                                              frameWidth(), frameHeight(b));
            ln.left = g.left;
            ln.top = g.top;
            ln.length = g.length;
            showLine(b, i);
        }
    }
}

void FrmDesigner::lineMouse(int b, SuperLine* w, int what, int button, float x, float y) {
    const int i = int(lineWidgets_[b].indexOf(w));
    if (i < 0) return;
    layout::Line& ln = layout_.bands[b].lines[i];
    const int action = what / 3, part = what % 3;
    QPoint& start = drag_[b].start;
    designer::LineGeom g{ln.left, ln.top, ln.length, ln.vertical()};
    if (action == Down) {
        // Where the line or its handle was grasped; a line never changes the current band.
        start = QPoint(designer::roundEven(x), designer::roundEven(y));
        return;
    }
    if (action == Move) {
        if (button != 1) return;
        const double travel = ln.vertical() ? y - start.y() : x - start.x();
        if (part == Body) {
            g.left += x - start.x();
            g.top += y - start.y();
        } else if (part == FarHandle) {
            g = designer::dragFarEnd(g, travel);
        } else {
            g = designer::dragNearEnd(g, travel);
        }
    } else {
        // Released: back inside the band and onto the grid.
        const double thickness = ln.vertical() ? w->Width() : w->Height();
        g = designer::settleLine(g, thickness, frameWidth(), frameHeight(b));
    }
    if (g == designer::LineGeom{ln.left, ln.top, ln.length, ln.vertical()}) return;
    ln.left = g.left;
    ln.top = g.top;
    ln.length = g.length;
    showLine(b, i);
    markChanged();
}

void FrmDesigner::lineKey(int b, SuperLine* w, int key, int shift) {
    const int i = int(lineWidgets_[b].indexOf(w));
    if (i < 0 || shift != 0) return;
    layout::Line& ln = layout_.bands[b].lines[i];
    if (key == 46) {
        ln.visible = false;
    } else if (key >= 37 && key <= 40) {
        const designer::Key k =
            std::array{designer::Key::Left, designer::Key::Up, designer::Key::Right, designer::Key::Down}[key - 37];
        const double thickness = ln.vertical() ? w->Width() : w->Height();
        const designer::LineGeom g = designer::nudgeLine(k, {ln.left, ln.top, ln.length, ln.vertical()}, thickness,
                                                         frameHeight(b));
        if (g.left == ln.left && g.top == ln.top) return;
        ln.left = g.left;
        ln.top = g.top;
    } else {
        return;
    }
    showLine(b, i);
    markChanged();
}

void FrmDesigner::placeLine(int band, QPoint press) {
    blnLineTool = false;
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return;
    if (layout_.bands[b].lines.size() >= layout::kMaxBandRecords) {
        message(QStringLiteral("A band holds at most %1 lines.").arg(layout::kMaxBandRecords));
        return;
    }
    // The band's line template: vertical, centred on the press; a horizontal
    // line keeps its length and is 120 twips high.
    const designer::LineTemplate t = designer::lineTemplate(b);
    layout::Line ln;
    ln.orientation = blnLineHorizontal ? 1 : 2;
    ln.length = t.height;
    ln.left = press.x();
    ln.top = press.y() - (blnLineHorizontal ? designer::kHorizontalLineThickness : t.height) / 2;
    layout_.bands[b].lines << ln;
    const int i = int(layout_.bands[b].lines.size()) - 1;
    lineWidgets_[b] << makeLineWidget(b, i);
    if (!blnLineHorizontal) lineWidgets_[b].last()->setWidth(t.width);
    markChanged();
}

// --- The logo ---------------------------------------------------------------------

bool FrmDesigner::logoEvent(QEvent* e) {
    switch (e->type()) {
        case QEvent::FocusIn: picLogo->setFrameStyle(QFrame::NoFrame); return false;
        case QEvent::FocusOut: picLogo->setFrameStyle(QFrame::Panel | QFrame::Raised); return false;
        case QEvent::KeyPress: {
            auto* k = static_cast<QKeyEvent*>(e);
            // Delete with no Shift, Ctrl or Alt removes the selected logo.
            if (k->key() != Qt::Key_Delete || k->modifiers() != Qt::NoModifier || window()->focusWidget() != picLogo) return false;
            picLogo->hide();
            if (layout_.logo) layout_.logo->visible = false;
            markChanged();
            return true;
        }
        case QEvent::MouseButtonPress:
            logoDrag_ = twipsAt(static_cast<QMouseEvent*>(e));
            picLogo->setFocus();
            return true;
        case QEvent::MouseMove: {
            auto* m = static_cast<QMouseEvent*>(e);
            if (m->buttons() != Qt::LeftButton || !layout_.logo) return true;
            const QPoint at = twipsAt(m);
            layout_.logo->left += at.x() - logoDrag_.x();
            layout_.logo->top += at.y() - logoDrag_.y();
            Twips::Move(picLogo, layout_.logo->left, layout_.logo->top);
            markChanged();
            return true;
        }
        default: return false;
    }
}

// --- The preview ------------------------------------------------------------------

void FrmDesigner::sbShowPreview(double d) {
    closePreview();
    const designer::Preview p =
        designer::buildPreview(layout_, d, QSizeF(1005, 285), QSizeF(Twips::fromPixels(width()), Twips::fromPixels(height())));
    FrPreview->show();
    FrPreview->raise();
    Twips::Move(FrPreview, p.panel.left(), p.panel.top(), p.panel.width(), p.panel.height());
    Twips::Move(shpPaper, p.paper.left(), p.paper.top(), p.paper.width(), p.paper.height());
    Twips::Move(cmdclose, p.close.x(), p.close.y());
    for (const designer::PreviewItem& item : p.items) {
        auto* l = new QLabel(item.caption, FrPreview);
        l->setObjectName(QStringLiteral("lblPrv%1").arg(previewLabels_.size() + 1));
        QFont f(QStringLiteral("Courier New"));
        if (item.fontSize > 0) f.setPointSizeF(item.fontSize);
        l->setFont(f);
        // Opaque, on the desk's highlighted-text colour, in the default text colour.
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, pal.color(QPalette::HighlightedText));
        l->setPalette(pal);
        l->setAutoFillBackground(true);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->adjustSize();
        Twips::Move(l, item.left, item.top);
        l->setVisible(item.visible);
        l->raise();
        previewLabels_ << l;
    }
    cmdclose->raise();
}

void FrmDesigner::closePreview() {
    FrPreview->hide();
    qDeleteAll(previewLabels_);
    previewLabels_.clear();
}

bool FrmDesigner::previewEvent(QEvent* e) {
    if (!isMouse(e->type())) return false;
    const QPoint at = twipsAt(static_cast<QMouseEvent*>(e));
    switch (e->type()) {
        case QEvent::MouseButtonPress:
            previewPressed_ = true;
            previewPress_ = previewLast_ = at;
            FrPreview->setCursor(Qt::SizeAllCursor);
            return true;
        case QEvent::MouseMove: previewLast_ = at; return true;
        case QEvent::MouseButtonRelease:
            // The panel moves once, on release, by the way the pointer went.
            if (previewPressed_)
                Twips::Move(FrPreview, Twips::Left(FrPreview) + previewLast_.x() - previewPress_.x(),
                            Twips::Top(FrPreview) + previewLast_.y() - previewPress_.y());
            previewPressed_ = false;
            FrPreview->unsetCursor();
            return true;
        default: return false;
    }
}

// --- The layout panel ---------------------------------------------------------------

bool FrmDesigner::settingsPanelEvent(QEvent* e) {
    if (e->type() == QEvent::MouseButtonPress) {
        grab_ = static_cast<QMouseEvent*>(e)->position().toPoint();
        FraLayout->raise();
        Toolbar->setFocus();
        return true;
    }
    if (e->type() == QEvent::MouseMove) {
        auto* m = static_cast<QMouseEvent*>(e);
        // The left button alone drags the panel; no bounds apply.
        if (m->buttons() == Qt::LeftButton) FraLayout->move(FraLayout->pos() + m->position().toPoint() - grab_);
        return true;
    }
    return false;
}

// --- Keys, item commands, fonts ----------------------------------------------------

void FrmDesigner::functionKey(int key) {
    const std::pair<int, void (FrmDesigner::*)()> keys[] = {
        {Qt::Key_F2, &FrmDesigner::sbEditCaption},   {Qt::Key_F3, &FrmDesigner::sbAlignRight},
        {Qt::Key_F4, &FrmDesigner::sbAlignLeft},     {Qt::Key_F5, &FrmDesigner::sbToggleBold},
        {Qt::Key_F6, &FrmDesigner::sbFontCondensed}, {Qt::Key_F7, &FrmDesigner::sbFontNormal},
        {Qt::Key_F8, &FrmDesigner::sbFontEnlarged}};
    for (const auto& [k, command] : keys)
        if (k == key) (this->*command)();
}

void FrmDesigner::sbEditCaption() {
    const int b = intBand - 1;
    layout::Label* lb = selectedModelLabel();
    if (!lb) return;
    QWidget* w = labelWidgets_[b].at(intLabel[b] - 1);
    QLineEdit* editor = captionEditors_[b];
    QFont f = editor->font();
    // The editor writes in the label's font; the header's editor takes the size typed in the size box.
    f.setFamily(lb->fontName.isEmpty() ? bcfont->currentText() : lb->fontName);
    if (b == layout::Header && Val(txtfontsize->text()) > 0) f.setPointSizeF(Val(txtfontsize->text()));
    editor->setFont(f);
    editor->setGeometry(w->geometry());
    editor->setText(lb->caption);
    editor->show();
    editor->raise();
    editor->setFocus();
    editor->selectAll();
}

void FrmDesigner::captionTyped(int b) {
    const int i = intLabel[b];
    markChanged();
    if (i < 1 || i > layout_.bands[b].labels.size()) return;
    layout_.bands[b].labels[i - 1].caption = captionEditors_[b]->text();
    showLabel(b, i - 1);
    captionEditors_[b]->resize(labelWidgets_[b].at(i - 1)->width() + Twips::toPixels(100),
                               captionEditors_[b]->height());
}

#define DESIGNER_LABEL_COMMAND(name, body)                 \
    void FrmDesigner::name() {                             \
        layout::Label* lb = selectedModelLabel();          \
        if (!lb) return;                                   \
        const layout::Label before = *lb;                  \
        body;                                              \
        if (!(*lb == before)) markChanged();               \
        showLabel(intBand - 1, intLabel[intBand - 1] - 1); \
    }
DESIGNER_LABEL_COMMAND(sbFontCondensed, designer::setFontSize(*lb, designer::kCondensedSize))
DESIGNER_LABEL_COMMAND(sbFontNormal, designer::setFontSize(*lb, designer::kNormalSize))
DESIGNER_LABEL_COMMAND(sbFontEnlarged, designer::setFontSize(*lb, designer::kEnlargedSize))
DESIGNER_LABEL_COMMAND(sbToggleBold, lb->bold = !lb->bold)
DESIGNER_LABEL_COMMAND(sbAlignRight, designer::alignRight(*lb))
DESIGNER_LABEL_COMMAND(sbAlignLeft, designer::alignLeft(*lb))
DESIGNER_LABEL_COMMAND(sbRemoveBind, designer::removeBinding(*lb, intBand - 1))
#undef DESIGNER_LABEL_COMMAND

void FrmDesigner::sbDeleteSelected() {
    const int b = intBand - 1;
    layout::Label* lb = selectedModelLabel();
    if (!lb) return;
    if (lb->visible) markChanged();
    sbHideLabel(intLabel[b]);
}

void FrmDesigner::fontSizeTyped(bool left) {
    if (settingFontSize_) return;
    const double v = Val(txtfontsize->text());
    const double size = designer::clampFontSize(v);
    // While it is typed, a size from 9 to 40 applies at once and any other
    // waits; leaving the box or Enter keeps it within 9 to 40.
    if (!left && v != size) return;
    layout::Label* lb = selectedModelLabel();
    if (lb && lb->fontSize != size) {
        lb->fontSize = size;
        markChanged();
        showLabel(intBand - 1, intLabel[intBand - 1] - 1);
    }
    if (left && txtfontsize->text() != layout::numberText(size)) {
        settingFontSize_ = true;
        txtfontsize->setText(layout::numberText(size));
        settingFontSize_ = false;
    }
}

void FrmDesigner::fontChosen() {
    layout::Label* lb = selectedModelLabel();
    const QString font = bcfont->currentText().trimmed();
    if (!lb || font.isEmpty()) return;
    // The font goes with the size in the box, also one still waiting there,
    // kept within 9 to 40 as leaving the box keeps it.
    const double size = designer::clampFontSize(Val(txtfontsize->text()));
    // The band's caption editor writes in the label's font.
    QFont f = captionEditors_[intBand - 1]->font();
    f.setFamily(font);
    f.setPointSizeF(size);
    captionEditors_[intBand - 1]->setFont(f);
    if (lb->fontName == font && lb->fontSize == size) return;
    lb->fontName = font;
    lb->fontSize = size;
    markChanged();
    showLabel(intBand - 1, intLabel[intBand - 1] - 1);
}

// --- The Bind Field menu ------------------------------------------------------------

void FrmDesigner::sbFillBindMenu(int band) {
    intBindBand = band;
    // The highlight leaves a label of another band pressed last; it stays the selected one.
    if (intLastLabelBand >= 1 && intLastLabelBand <= layout::kBandCount && intLastLabelBand != band &&
        highlight_ == QPoint(intLastLabelBand - 1, intLastLabel - 1)) {
        highlight_ = {-1, -1};
        showLabel(intLastLabelBand - 1, intLastLabel - 1);
    }
    bindMenu_->clear();
    const int b = band - 1;
    if (b < 0 || b >= layout::kBandCount) return;
    // The fields of the voucher type being designed, whatever slot a print used.
    catalogue.sbFillFieldCatalogue(intSlot, CatalogueSettings::fromProgramState());
    const designer::FieldOptions options = designer::FieldOptions::fromProgramState();
    const QStringList& fields = catalogue.band(b);
    for (int k = 0; k < fields.size(); ++k) {
        const designer::MenuEntry e = designer::fieldMenuEntry(fields.at(k), intSlot, options);
        if (!e.shown) continue;
        QAction* a = bindMenu_->addAction(e.text);
        connect(a, &QAction::triggered, this, [this, k] { bindSelected(k); });
    }
}

void FrmDesigner::bindSelected(int entry) {
    // Only a label selected on the band whose fields the menu shows is bound;
    // with none, the user is told how to bind one.
    layout::Label* lb = intBand == intBindBand ? selectedModelLabel() : nullptr;
    if (!lb) {
        static const char* const names[] = {"Header", "Detail", "Footer", "Adjustments", "Grand Footer", "Payments"};
        message(QStringLiteral("No label of the %1 band is selected. Click the label to bind (or double-click the "
                               "band to make one), then choose its field under Bind Field.")
                    .arg(QLatin1String(names[std::clamp(intBindBand, 1, layout::kBandCount) - 1])));
        return;
    }
    const QStringList& fields = catalogue.band(intBand - 1);
    if (entry < 0 || entry >= fields.size()) return;
    const designer::MenuEntry e =
        designer::fieldMenuEntry(fields.at(entry), intSlot, designer::FieldOptions::fromProgramState());
    if (!e.shown) return;
    lb->boundField = e.text;
    lb->caption = e.text;
    markChanged();
    showLabel(intBand - 1, intLabel[intBand - 1] - 1);
}

// --- Events -----------------------------------------------------------------------

bool FrmDesigner::keyPreview(QObject* watched, QEvent* e) {
    auto* target = qobject_cast<QWidget*>(watched);
    if (!target || (target != this && !isAncestorOf(target))) return false;
    auto* k = static_cast<QKeyEvent*>(e);
    const int key = k->key();
    // F2 to F8 run the item commands, with or without Shift, Ctrl or Alt.
    if (key >= Qt::Key_F2 && key <= Qt::Key_F8) {
        functionKey(key);
        return true;
    }
    if (key == Qt::Key_Escape) {
        escapePressed();
        return true;
    }
    // Enter on a print-mode or paper option, or on the adjustment box, moves on as Tab does.
    if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
        (qobject_cast<QRadioButton*>(target) || target == ChkAdjust)) {
        focusNextChild();
        return true;
    }
    return false;
}

bool FrmDesigner::eventFilter(QObject* watched, QEvent* e) {
    const QEvent::Type type = e->type();
    if (watched == txtlabelKeyPress && type == QEvent::KeyPress) {
        labelKey(static_cast<QKeyEvent*>(e)->key());
        return true;
    }
    if (auto* box = qobject_cast<QLineEdit*>(watched); box && digitBoxes_.contains(box)) {
        if (type == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(e)->key();
            // Enter moves on as Tab does.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                focusNextChild();
                return true;
            }
        } else if (type == QEvent::FocusOut && !checkingBox_) {
            const Qt::FocusReason why = static_cast<QFocusEvent*>(e)->reason();
            if (why != Qt::ActiveWindowFocusReason && why != Qt::PopupFocusReason) {
                checkingBox_ = true;
                boxLeft(box);
                checkingBox_ = false;
            }
        }
        return QWidget::eventFilter(watched, e);
    }
    if (watched == txtfontsize && type == QEvent::FocusOut) fontSizeTyped(true);
    if (watched == FraLayout) return settingsPanelEvent(e);
    if (watched == FrPreview) return previewEvent(e);
    if (watched == picLogo) return logoEvent(e);
    if (watched == FraWork && type == QEvent::Resize) {
        updateScrollBars();
        return false;
    }
    for (int b = 0; b < layout::kBandCount; ++b)
        if (watched == bandBars_[b]) return bandButtonEvent(b, e);
    if (!isMouse(type)) return QWidget::eventFilter(watched, e);
    for (int b = 0; b < layout::kBandCount; ++b) {
        const qsizetype i = labelWidgets_[b].indexOf(static_cast<QWidget*>(watched));
        if (i >= 0) return labelEvent(b, int(i), e);
        if (watched == bandFrames_[b]) return bandFrameEvent(b, e);
    }
    return QWidget::eventFilter(watched, e);
}
