// The message box and the Yes/No confirmation, drawn inside the client picture in the form's
// look. A Dialog holds the state, answers keys and mouse presses and draws itself; the host
// loop runs it modally. Nothing here touches the window system, so tests drive it directly.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/canvas.h"

enum class DialogKind : uint8_t { Message, Confirm };

class Dialog {
 public:
  Dialog(DialogKind kind, std::string_view text, int clientW, int clientH);

  DialogKind Kind() const { return kind_; }
  bool Done() const { return done_; }
  bool Answer() const { return answer_; }  // OK and Yes are true

  // Enter or Space answer OK/Yes, Esc answers No (and closes a message box). The keyboard's
  // auto-repeat is ignored so a key held from before the box opened cannot answer it.
  void KeyDown(int vk, bool repeat);
  // A button is pressed when the mouse goes down and comes up on it.
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  // Ends the dialog with No (the window is closing).
  void Cancel();

  void Draw(Canvas& c) const;

  const Rect& Box() const { return box_; }
  int ButtonCount() const { return kind_ == DialogKind::Message ? 1 : 2; }
  const Rect& Button(int i) const { return buttons_[i]; }

 private:
  void Finish(bool answer);
  int ButtonAt(int x, int y) const;

  DialogKind kind_;
  std::vector<std::string> lines_;
  FontState font_;
  Rect box_;
  Rect buttons_[2];
  int pressed_ = -1;
  bool done_ = false;
  bool answer_ = false;
};
