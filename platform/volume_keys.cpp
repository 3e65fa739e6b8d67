// Volume and mute on keys of their own, shown by the window layer's notice.
#include "platform/volume_keys.h"

#include <algorithm>

// The three references are kept, not copied, so the settings, the mixer and the loop must outlive
// this object.
VolumeKeys::VolumeKeys(Settings& settings, SdlAudio& audio, HostLoop& loop, int noticeX,
                       int noticeY)
    : settings_(settings), audio_(audio), loop_(loop), noticeX_(noticeX), noticeY_(noticeY) {
  audio_.SetVolumes(settings_.soundVolume, settings_.musicVolume, settings_.mute);
}

std::string VolumeKeys::Text(const Settings& s) {
  if (s.mute) return "MUTE";
  return "SOUND " + std::to_string(s.soundVolume) + "  MUSIC " + std::to_string(s.musicVolume);
}

void VolumeKeys::Press(int binding) {
  // Clamping forgets the excess: 95 up gives 100, and the next step down gives 90.
  auto step = [](int& volume, int by) {
    volume = std::clamp(volume + by, 0, Settings::kMaxVolume);
  };
  switch (static_cast<Binding>(binding)) {
    case Binding::SoundDown: step(settings_.soundVolume, -kStep); break;
    case Binding::SoundUp: step(settings_.soundVolume, kStep); break;
    case Binding::MusicDown: step(settings_.musicVolume, -kStep); break;
    case Binding::MusicUp: step(settings_.musicVolume, kStep); break;
    case Binding::Mute: settings_.mute = !settings_.mute; break;
    // Leaving here keeps other bindings from ending a mute or showing the notice.
    default: return;
  }
  // A volume key also ends a mute, as on most players.
  if (static_cast<Binding>(binding) != Binding::Mute) settings_.mute = false;
  // Mute leaves both volume numbers untouched, so switching it off brings the old mix back.
  audio_.SetVolumes(settings_.soundVolume, settings_.musicVolume, settings_.mute);
  // The text is made after the change, and the end time counts from this press.
  loop_.ShowOverlay(OverlaySlot::Volume, Text(settings_), noticeX_, noticeY_,
                    loop_.NowMs() + kShowMs);
}
