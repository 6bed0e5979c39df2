#pragma once
// A WindowLogic on a fake window with a recording MidiPort output, and controls of every kind built
// by hand with small solid pictures, so that each test lays out exactly the page it needs.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/FakeHost.h"
#include "app/WindowLogic.h"
#include "engine/Assemble.h"
#include "engine/EngineTestSupport.h"
#include "engine/GroupMembers.h"
#include "view/ViewTestSupport.h"

namespace varnox::test {

class WindowLogicTest : public ::testing::Test {
protected:
    WindowLogicTest() {
        EnsureGuiApp();
        form = std::make_unique<WindowLogic>(host, 640, 480);
        form->SetMidiOut(&sink);
        host.stepClock.afterStep = [this] { form->ShowSequencerSteps(); };
        doc().pages[0].name = "One";
        form->view().clientWidth = 600;
        form->view().clientHeight = 400;
    }

    Document& doc() { return form->doc(); }

    Control& AddControl(int x, int y, int w, int h, std::vector<MessageTemplate> messages = {}, int page = 0) {
        Control& c = doc().items.emplace_back();
        c.x = c.baseX = x;
        c.y = c.baseY = y;
        c.w = w;
        c.h = h;
        c.page = page;
        c.messages = std::move(messages);
        c.messageCount = static_cast<int>(c.messages.size());
        return c;
    }

    // A vertical fader: box 10 x 110 at (x, y), thumb 10 x 6 with its origin at the top of
    // a travel of 100 pixels.
    Control& Fader(int x, int y, std::vector<MessageTemplate> messages, int travel = 100) {
        FaderLook& f = doc().faderDefs.emplace_back();
        f.vbitmap = Solid(10, 6, kWhite);
        f.vbitmapX = 5;
        f.travel = travel;
        Control& c = AddControl(x, y, 10, travel + 10, std::move(messages));
        c.fader = &f;
        return c;
    }

    // A knob of one size x size frame (or `frames` frames in a strip).
    Control& Knob(int x, int y, std::vector<MessageTemplate> messages, int moveMode = 0, int frames = 1,
                  int size = 40) {
        KnobLook& k = doc().knobDefs.emplace_back();
        k.vbitmap = Solid(size * frames, size, kWhite);
        k.frames = frames;
        k.frameWidth = k.frameHeight = size;
        k.moveMode = moveMode;
        Control& c = AddControl(x, y, size, size, std::move(messages));
        c.knob = &k;
        return c;
    }

    // A button 20 x 20 (or a plane of cols x rows cells of 20 x 20).
    Control& Button(int x, int y, std::vector<MessageTemplate> messages, int cols = 1, int rows = 1) {
        ButtonLook& b = doc().buttonDefs.emplace_back();
        b.bitmap = Solid(20 * cols, 20 * rows, kRed);
        b.vbitmap = Solid(20 * cols, 20 * rows, kGreen);
        b.plane = cols * rows > 1 ? 1 : 0;
        b.planeCols = cols;
        b.planeRows = rows;
        Control& c = AddControl(x, y, 20 * cols, 20 * rows, std::move(messages));
        c.button = &b;
        c.cellW = c.cellH = 20;
        return c;
    }

    // An XY pad whose area is 100 x 100 at (x + 10, y + 10).
    Control& Xy(int x, int y, std::vector<MessageTemplate> messages, int areaSize = 100) {
        XyLook& p = doc().xyDefs.emplace_back();
        p.areaX = p.areaY = 10;
        p.areaWidth = p.areaHeight = areaSize;
        Control& c = AddControl(x, y, areaSize + 20, areaSize + 20, std::move(messages));
        c.xy = &p;
        return c;
    }

    Control& List(int x, int y, std::vector<MessageTemplate> messages, bool select = false, int rows = 0) {
        ListLook& l = doc().listDefs.emplace_back();
        l.vbitmap = Solid(60, 16, kBlue);
        l.rows = rows;
        Control& c = AddControl(x, y, 60, 16, std::move(messages));
        c.list = &l;
        c.selectList = select ? 1 : 0;
        return c;
    }

    // Assembles every control and paints the page, which records the hit rectangles.
    void Ready() {
        BuildGroupMembers(doc());
        AssembleAll(doc());
        form->RepaintPage();
        sink.sent.clear();
    }

    void Press(int x, int y, ShiftState shift = 0) { form->page().PageMouseDown(MouseButton::Left, shift, x, y); }
    void Move(int x, int y, ShiftState shift = 0) { form->page().PageMouseMove(shift, x, y); }
    void Release(int x, int y) { form->page().PageMouseUp(MouseButton::Left, 0, x, y); }

    // The messages sent since the last call.
    std::vector<std::string> Sent() {
        std::vector<std::string> sent = std::move(sink.sent);
        sink.sent.clear();
        return sent;
    }

    void Fire(int64_t ms) {
        host.Advance(ms, [this](int timer) { form->TimerFired(timer); });
    }

    FakeHost host;
    RecordingSink sink;
    std::unique_ptr<WindowLogic> form;
};

using Strings = std::vector<std::string>;

}  // namespace varnox::test
