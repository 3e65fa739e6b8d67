// The in-window dialogs on their own: layout, the answer to keys and presses, and the picture.
#include <gtest/gtest.h>

#include <string>

#include "platform/dialogs.h"

namespace {

// Both rectangles are half-open, so an inner edge lying on the outer one still counts as inside.
bool Within(const Rect& inner, const Rect& outer) {
  return inner.x1 >= outer.x1 && inner.y1 >= outer.y1 && inner.x2 <= outer.x2 &&
         inner.y2 <= outer.y2;
}

int CountColour(const Canvas& c, const Rect& r, Color colour) {
  int n = 0;
  for (int y = r.y1; y < r.y2; ++y)
    for (int x = r.x1; x < r.x2; ++x) n += c.Pixel(x, y) == colour;
  return n;
}

}  // namespace

TEST(DialogLayout, BoxAndButtonsStayInsideTheClient) {
  const Rect client{0, 0, 481, 453};
  // The texts cover no text at all, breaks by CR and by CR LF, and 400 letters without a space to
  // break at.
  const std::string texts[] = {"", "Done...!", "GAME CLEAR!!",
                               "スコアを初期化しますか？\r本当に？\r\n三行目",
                               std::string(400, 'W')};
  for (DialogKind k : {DialogKind::Message, DialogKind::Confirm}) {
    for (const auto& t : texts) {
      const Dialog d(k, t, 481, 453);
      EXPECT_TRUE(Within(d.Box(), client)) << t;
      for (int i = 0; i < d.ButtonCount(); ++i) EXPECT_TRUE(Within(d.Button(i), d.Box())) << t;
      // Touching buttons pass, as x2 is the first column past the left one.
      if (d.ButtonCount() == 2) {
        EXPECT_LE(d.Button(0).x2, d.Button(1).x1);
      }
    }
  }
  const Dialog one(DialogKind::Message, "a", 481, 453);
  const Dialog three(DialogKind::Message, "a\rb\rc", 481, 453);
  EXPECT_GT(three.Box().y2 - three.Box().y1, one.Box().y2 - one.Box().y1);
  // A line too wide for the window wraps onto more lines instead of running off the box.
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "初期化";
  const Dialog wrapped(DialogKind::Message, wide, 481, 453);
  EXPECT_GT(wrapped.Box().y2 - wrapped.Box().y1, one.Box().y2 - one.Box().y1);
}

TEST(DialogPicture, WrappedTextStaysInsideTheBox) {
  Canvas c(481, 453);
  std::string wide;
  for (int i = 0; i < 30; ++i) wide += "スコア ";
  // The text can break at its spaces first; the 201 letters that follow have none and must be
  // split inside the run.
  const Dialog d(DialogKind::Message, wide + "W" + std::string(200, 'W'), 481, 453);
  d.Draw(c);
  const Rect& box = d.Box();
  int outside = 0;
  // The canvas started at 0, so any other value outside the box was drawn by the dialog.
  for (int y = 0; y < 453; ++y)
    for (int x = 0; x < 481; ++x)
      if (x < box.x1 || x >= box.x2 || y < box.y1 || y >= box.y2) outside += c.Pixel(x, y) != 0;
  EXPECT_EQ(outside, 0);
}

TEST(DialogInput, AnswersOnceAndKeepsTheFirstAnswer) {
  Dialog d(DialogKind::Confirm, "?", 481, 453);
  d.KeyDown(90, false);  // Z: nothing
  EXPECT_FALSE(d.Done());
  // Esc ends a confirm box with false, and the Enter that follows must not turn it round.
  d.KeyDown(27, false);
  EXPECT_TRUE(d.Done());
  EXPECT_FALSE(d.Answer());
  d.KeyDown(13, false);  // too late
  EXPECT_FALSE(d.Answer());

  Dialog m(DialogKind::Message, "!", 481, 453);
  m.KeyDown(27, false);  // Esc closes a message box too
  EXPECT_TRUE(m.Done());

  Dialog c(DialogKind::Confirm, "?", 481, 453);
  // Closes the box without a key; the answer is the same false that Esc gives.
  c.Cancel();
  EXPECT_TRUE(c.Done());
  EXPECT_FALSE(c.Answer());
}

TEST(DialogPicture, PanelFrameTextAndButtonsInTheFormsLook) {
  Canvas c(481, 453);
  const Dialog d(DialogKind::Confirm, "GAME CLEAR!!", 481, 453);
  d.Draw(c);
  const Rect& box = d.Box();
  EXPECT_EQ(c.Pixel(box.x1, box.y1), 0x0000B5u);          // frame
  // Six pixels in from the corner is past the frame and clear of text and buttons.
  EXPECT_EQ(c.Pixel(box.x1 + 6, box.y2 - 6), 0x00004Du);  // panel
  EXPECT_EQ(c.Pixel(box.x1 - 1, box.y1 - 1), 0u);         // nothing outside
  // Stops at the top of the buttons, so only the message text is counted.
  const Rect textBand{box.x1, box.y1, box.x2, d.Button(0).y1};
  EXPECT_GT(CountColour(c, textBand, 0xFFFFFF), 10);  // the text, in white
  for (int i = 0; i < 2; ++i) {
    const Rect& b = d.Button(i);
    // Any count above 0 will do, because the caption hides part of the face.
    EXPECT_GT(CountColour(c, b, 0x00001C), 0) << i;  // button face
    EXPECT_GT(CountColour(c, b, 0x0000FF), 0) << i;  // red caption
  }
}
