// Mouse presses through the host loop: mouse-down and click reach the component under the
// pointer, a click needs the press and the release on the same component.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless.h"
#include "platform/host_loop.h"

namespace {

// loop is given src and ui and so is declared after them. The handlers keep this, so the fixture
// must stay where it was built.
struct ClickFixture {
  ScriptedEvents src;
  ComponentTable ui{4};
  HostLoop loop{src, ui};
  std::vector<std::string> log;

  ClickFixture() {
    // The panel fills the client and has no handler, so a press beside the labels reaches nothing
    // that logs.
    ui[0].name = "back";
    ui[0].kind = CompKind::Panel;
    ui[0].w = 481;
    ui[0].h = 453;
    Add(1, "a", 10, 10);
    Add(2, "b", 100, 10);
    Add(3, "cover", 100, 100);  // a label without handlers over nothing
    ui[3].onClick = nullptr;
    ui[3].onMouseDown = nullptr;
  }
  void Add(int i, const std::string& name, int x, int y) {
    ui[i].name = name;
    ui[i].kind = CompKind::Label;
    ui[i].parent = 0;
    ui[i].x = x;
    ui[i].y = y;
    ui[i].w = 60;
    ui[i].h = 30;
    // The name is captured by copy, since the handler runs after Add has returned.
    ui[i].onMouseDown = [this, name] { log.push_back(name + " down"); };
    ui[i].onClick = [this, name] { log.push_back(name + " click"); };
  }
};

// name also becomes the test's name, so it may hold only letters, digits and underscores.
struct ClickCase {
  const char* name;
  int downX, downY, upX, upY;
  std::vector<std::string> log;
};

class HostLoopClicks : public testing::TestWithParam<ClickCase> {};

}  // namespace

TEST_P(HostLoopClicks, ReachTheComponentUnderThePointer) {
  const ClickCase& c = GetParam();
  ClickFixture f;
  f.src.Mouse(100, c.downX, c.downY, true);
  f.src.Mouse(150, c.upX, c.upY, false);
  f.loop.RunUntil(300);
  EXPECT_EQ(f.log, c.log);
}

// "b" spans columns 100 to 159 and rows 10 to 39, so the edge case presses its first pixel and
// releases on its last.
INSTANTIATE_TEST_SUITE_P(
    Presses, HostLoopClicks,
    testing::Values(ClickCase{"DownAndUpOnOne", 20, 20, 30, 25, {"a down", "a click"}},
                    ClickCase{"ReleasedOnAnother", 20, 20, 110, 20, {"a down"}},
                    ClickCase{"ReleasedOutside", 20, 20, 300, 300, {"a down"}},
                    ClickCase{"PressedOutside", 300, 300, 20, 20, {}},
                    ClickCase{"CoveredByNoHandler", 110, 110, 110, 110, {}},
                    ClickCase{"EdgesIncludedAndExcluded", 100, 10, 159, 39, {"b down", "b click"}},
                    ClickCase{"JustPastTheEdge", 160, 20, 160, 20, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(HostLoopClick, HandlerMayHideItsComponentOrRebindItsOwnEvent) {
  ClickFixture f;
  f.ui[1].onMouseDown = [&] {
    f.log.push_back("a down");
    f.ui[1].visible = false;  // the press opens a panel elsewhere: no click follows
  };
  f.ui[2].onClick = [&] {
    // Replaces the handler while it runs, and it still uses f afterwards, so the running one must
    // outlive the assignment. The new one answers from the next click.
    f.ui[2].onClick = [&] { f.log.push_back("b second"); };
    f.log.push_back("b first");
  };
  f.src.Click(100, 20, 20);
  f.src.Click(200, 110, 20);
  f.src.Click(300, 110, 20);
  f.loop.RunUntil(400);
  EXPECT_EQ(f.log, (std::vector<std::string>{"a down", "b down", "b first", "b down", "b second"}));
}

TEST(HostLoopClick, DialogTakesThePressesNotTheForm) {
  ClickFixture f;
  bool asked = false;
  f.loop.on.timer1 = [&] {
    if (asked) return;
    // Set before the box opens, because timer ticks go on while it is up and would open another.
    asked = true;
    f.loop.ShowMessage("Done...!");
  };
  f.src.Click(100, 20, 20);  // on "a", behind the box
  // Enter closes the box, so only the click at 300 reaches "a".
  f.src.Key(200, 13);
  f.src.Click(300, 20, 20);
  f.loop.RunUntil(400);
  EXPECT_EQ(f.log, (std::vector<std::string>{"a down", "a click"}));
}
