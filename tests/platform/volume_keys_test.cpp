// The volume keys: each press changes the setting within 0..100, reaches the mixer (SDL's
// dummy audio driver) and shows the notice near the top of the picture for a second.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/headless.h"
#include "platform/volume_keys.h"

namespace {

HostEvent Option(Binding b) {
  HostEvent e;
  e.kind = HostEventKind::Option;
  e.key = static_cast<int>(b);
  return e;
}

TEST(VolumeKeys, PressesChangeTheMixAndShowForASecond) {
  SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
  SdlAudio audio("/nonexistent/dat/");
  if (!audio.Ready()) GTEST_SKIP() << "no dummy audio driver: " << SDL_GetError();
  ScriptedEvents src;
  ComponentTable ui;
  HostLoop loop{src, ui};
  Settings s;
  s.soundVolume = 90;
  s.musicVolume = 10;
  VolumeKeys keys(s, audio, loop, 150, 376);
  loop.on.option = [&](int b) { keys.Press(b); };
  EXPECT_EQ(Mix_Volume(0, -1), MixerVolume(90, false, kSoundFullGain));
  EXPECT_EQ(Mix_VolumeMusic(-1), MixerVolume(10, false, kMusicFullGain));

  const struct {
    Binding key;
    int sound, music;
    bool mute;
    const char* text;
  } presses[] = {
      {Binding::SoundUp, 100, 10, false, "SOUND 100  MUSIC 10"},
      {Binding::SoundUp, 100, 10, false, "SOUND 100  MUSIC 10"},  // no louder than 100
      {Binding::MusicDown, 100, 0, false, "SOUND 100  MUSIC 0"},
      {Binding::MusicDown, 100, 0, false, "SOUND 100  MUSIC 0"},  // nor below 0
      {Binding::Mute, 100, 0, true, "MUTE"},
      {Binding::SoundDown, 90, 0, false, "SOUND 90  MUSIC 0"},     // a volume key ends the mute
      {Binding::Mute, 90, 0, true, "MUTE"},
      {Binding::Mute, 90, 0, false, "SOUND 90  MUSIC 0"},
      {Binding::MusicUp, 90, 10, false, "SOUND 90  MUSIC 10"},
      {Binding::Shot, 90, 10, false, "SOUND 90  MUSIC 10"},        // no volume key: nothing
  };
  for (const auto& p : presses) {
    src.At(src.now, Option(p.key));
    loop.Turn();
    EXPECT_EQ(s.soundVolume, p.sound) << p.text;
    EXPECT_EQ(s.musicVolume, p.music) << p.text;
    EXPECT_EQ(s.mute, p.mute) << p.text;
    EXPECT_EQ(VolumeKeys::Text(s), p.text);
    EXPECT_EQ(Mix_Volume(0, -1), MixerVolume(p.sound, p.mute, kSoundFullGain)) << p.text;
    EXPECT_EQ(Mix_VolumeMusic(-1), MixerVolume(p.music, p.mute, kMusicFullGain)) << p.text;
  }

  auto lit = [&](int y1, int y2) {  // lit pixels in a band of the picture
    int n = 0;
    for (int y = y1; y < y2; ++y)
      for (int x = 0; x < HostLoop::kClientW; ++x) n += loop.Client().Pixel(x, y) != 0;
    return n;
  };
  const double pressed = src.now;
  src.At(pressed, Option(Binding::SoundDown));
  loop.Turn();
  EXPECT_GT(lit(356, 396), 100);  // around the spot it was given, and nowhere else
  EXPECT_EQ(lit(0, 356) + lit(396, HostLoop::kClientH), 0);
  loop.RunUntil(pressed + VolumeKeys::kShowMs - 10);
  EXPECT_GT(lit(356, 396), 100);
  loop.RunUntil(pressed + VolumeKeys::kShowMs + 10);
  EXPECT_EQ(lit(0, HostLoop::kClientH), 0);
}

}  // namespace
