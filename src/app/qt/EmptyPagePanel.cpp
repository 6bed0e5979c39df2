/*
 * Provides the Qt panel shown in place of the page when no mixer is open. The constructor creates
 * an empty, hidden vertical layout. Each call to Show first deletes everything the layout holds
 * and then adds, from top to bottom: a heading, an optional selectable failure text, the Open
 * button and an optional list of demo buttons. It then shows the panel above its siblings. The
 * buttons only call the two callbacks passed to the constructor, so opening a mixer is left to the
 * window.
 */
#include "app/qt/EmptyPagePanel.h"

#include <algorithm>

#include <QFileInfo>
#include <QFontMetrics>
#include <QFont>
#include <QLabel>
#include <QLayoutItem>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/qt/QtText.h"

namespace varnox {

EmptyPagePanel::EmptyPagePanel(QWidget* parent, std::function<void()> openDialog,
                               std::function<void(const std::string&)> openMixer)
    : QWidget(parent), openDialog_(std::move(openDialog)), openMixer_(std::move(openMixer)) {
    setObjectName(QStringLiteral("EmptyPage"));
    // The background is filled, so the page surface under the panel does not show through.
    setAutoFillBackground(true);
    layout_ = new QVBoxLayout(this);
    layout_->setAlignment(Qt::AlignCenter);
    layout_->setSpacing(10);
    // The panel starts hidden and appears only through Show.
    hide();
}

void EmptyPagePanel::Clear() {
    // takeAt(0) empties the layout item by item. Spacer items have no widget, and deleting that
    // null pointer does nothing.
    while (QLayoutItem* item = layout_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

void EmptyPagePanel::Show(const EmptyPage& page) {
    Clear();
    auto* heading = new QLabel(ToQt(page.heading), this);
    QFont big = heading->font();
    // The heading's font is 1.6 times the label's default size, in bold.
    big.setPointSizeF(big.pointSizeF() * 1.6);
    big.setBold(true);
    heading->setFont(big);
    heading->setAlignment(Qt::AlignCenter);
    layout_->addWidget(heading);

    if (!page.failure.empty()) {
        auto* failure = new QLabel(ToQt(page.failure), this);
        failure->setAlignment(Qt::AlignCenter);
        failure->setWordWrap(true);
        // Wide enough for a usual path on one line; a longer one wraps.
        int widest = 0;
        for (const QString& line : failure->text().split(QLatin1Char('\n')))
            widest = std::max(widest, failure->fontMetrics().horizontalAdvance(line));
        failure->setMinimumWidth(std::min(widest + 8, 560));
        // The path can be copied into a terminal or a bug report.
        failure->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout_->addWidget(failure);
    }

    auto* open = new QPushButton(ToQt(page.openCaption), this);
    connect(open, &QPushButton::clicked, this, [this] { openDialog_(); });
    layout_->addWidget(open, 0, Qt::AlignCenter);

    if (!page.demos.empty()) {
        layout_->addSpacing(12);
        auto* demos = new QLabel(ToQt(page.demosCaption), this);
        demos->setAlignment(Qt::AlignCenter);
        layout_->addWidget(demos);
        for (const std::string& path : page.demos) {
            const QString file = ToQt(path);
            // The button shows the file name without its last suffix, and the full path appears as
            // its tooltip.
            auto* demo = new QPushButton(QFileInfo(file).completeBaseName(), this);
            demo->setToolTip(file);
            // The path is captured by value, so each button keeps its own demo's path after the
            // loop ends.
            connect(demo, &QPushButton::clicked, this, [this, path] { openMixer_(path); });
            layout_->addWidget(demo, 0, Qt::AlignCenter);
        }
    }
    show();
    // raise puts the panel above the page surface, which the layout places in the same rectangle.
    raise();
}

}  // namespace varnox
