// The volume keys: sound and music down and up in steps of 10, and mute. Each change goes to
// the mixer and shows over the picture for a second.
#pragma once
#include <string>

#include "platform/audio.h"
#include "platform/host_loop.h"
#include "platform/settings.h"

class VolumeKeys {
 public:
  static constexpr int kStep = 10;
  static constexpr double kShowMs = 1000;

  // Applies the settings' volumes to the mixer. The notice shows centred on (noticeX, noticeY)
  // of the client picture.
  VolumeKeys(Settings& settings, SdlAudio& audio, HostLoop& loop, int noticeX, int noticeY);
  // A host key from the loop (a Binding's number); keys that are no volume key are ignored.
  void Press(int binding);
  // What the notice says: "SOUND 80  MUSIC 100", or with mute on "MUTE".
  static std::string Text(const Settings& s);

 private:
  Settings& settings_;
  SdlAudio& audio_;
  HostLoop& loop_;
  int noticeX_, noticeY_;
};
