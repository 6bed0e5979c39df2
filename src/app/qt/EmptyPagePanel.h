#pragma once
// The panel over the page area while no mixer is open: a heading, what failed, an Open...
// button and one button per demo mixer.
#include <QWidget>
#include <functional>
#include <string>

#include "app/Host.h"

class QVBoxLayout;

namespace varnox {

class EmptyPagePanel : public QWidget {
public:
    // `openDialog` runs the Open dialog; `openMixer` opens a demo by its path.
    EmptyPagePanel(QWidget* parent, std::function<void()> openDialog,
                   std::function<void(const std::string&)> openMixer);

    // Rebuilds the panel's contents for `page`.
    void Show(const EmptyPage& page);

private:
    void Clear();

    std::function<void()> openDialog_;
    std::function<void(const std::string&)> openMixer_;
    QVBoxLayout* layout_ = nullptr;
};

}  // namespace varnox
