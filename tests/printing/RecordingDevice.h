#pragma once

#include <QList>
#include <QPaintEngine>
#include <QPdfWriter>
#include <QTextItem>

#include <algorithm>

// A paged device that records what is painted on it, page by page, in the
// grid of a voucher page (columns and lines), in place of writing a PDF.
class RecordingDevice : public QPdfWriter {
public:
    struct Item {
        int page = 1;
        double column = 0;
        double line = 0;  // the top of a text, the start of a line
        double toColumn = 0, toLine = 0;  // the end of a line
        QString text;     // empty for a line
        double pointSize = 0;
        bool bold = false;
    };

    // The grid of the page as the print sets it up (A4: 84 x 67).
    RecordingDevice(int columns, int lines)
        : QPdfWriter(QString()), engine_(*this), columns_(columns), lines_(lines) {
        setResolution(72);
    }

    QList<Item> items;
    int pages = 1;  // pages the print gave the device

    QList<Item> texts() const {
        QList<Item> out;
        for (const Item& i : items)
            if (!i.text.isEmpty()) out << i;
        return out;
    }
    // The first text that holds the word; page 0 when there is none.
    Item text(const QString& word) const {
        for (const Item& i : items)
            if (i.text == word) return i;
        Item none;
        none.page = 0;
        return none;
    }

    bool newPage() override {
        ++pages;
        return true;
    }

protected:
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

private:
    class Engine : public QPaintEngine {
    public:
        using QPaintEngine::drawLines;
        explicit Engine(RecordingDevice& d) : QPaintEngine(QPaintEngine::AllFeatures), d_(d) {}
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {}
        void drawTextItem(const QPointF& p, const QTextItem& t) override {
            Item i = at(p.x(), p.y() - t.ascent());
            i.text = t.text();
            i.pointSize = t.font().pointSizeF();
            i.bold = t.font().bold();
            d_.items << i;
        }
        void drawLines(const QLineF* lines, int count) override {
            for (int n = 0; n < count; ++n) {
                Item i = at(lines[n].x1(), lines[n].y1());
                const Item to = at(lines[n].x2(), lines[n].y2());
                i.toColumn = to.column;
                i.toLine = to.line;
                d_.items << i;
            }
        }
        Type type() const override { return QPaintEngine::User; }

    private:
        Item at(double x, double y) const {
            // On an A4 sheet the grid covers its 21 x 29 cm (11912 x 16448
            // twips) from the sheet's top left corner; on any other page, the page.
            double shareX = 1, shareY = 1;
            if (d_.pageLayout().pageSize().id() == QPageSize::A4) {
                shareX = std::min(1.0, 11912 / 1440.0 * 25.4 / 210);
                shareY = std::min(1.0, 16448 / 1440.0 * 25.4 / 297);
            }
            Item i;
            i.page = d_.pages;
            i.column = x * d_.columns_ / (d_.width() * shareX);
            i.line = y * d_.lines_ / (d_.height() * shareY);
            return i;
        }
        RecordingDevice& d_;
    };

    Engine engine_;
    int columns_;
    int lines_;
};
