// Key presses from the desktop, repeats included: the polled keyboard state knows what is held, not
// how often the desktop repeated it, so presses come from Allegro's character events instead.
#include <allegro5/allegro.h>

#include "app/desktop/platform.h"

namespace {

// Opened at the first question, once the keyboard is installed; a press before that has no screen to go to.
ALLEGRO_EVENT_QUEUE* key_events() {
  static ALLEGRO_EVENT_QUEUE* queue = nullptr;
  if (!queue && al_is_keyboard_installed()) {
    queue = al_create_event_queue();
    if (queue) al_register_event_source(queue, al_get_keyboard_event_source());
  }
  return queue;
}

}  // namespace

bool AllegroPlatform::next_key_press(KeyStroke& press) {
  ALLEGRO_EVENT_QUEUE* queue = key_events();
  if (!queue) return false;
  ALLEGRO_EVENT event;
  while (al_get_next_event(queue, &event)) {
    if (event.type != ALLEGRO_EVENT_KEY_CHAR) continue;
    press.key = event.keyboard.keycode;
    press.modifiers = event.keyboard.modifiers;
    press.repeat = event.keyboard.repeat;
    return true;
  }
  return false;
}
