/*
 * Runs a button's click, telling the engine first if it has an object; an unbound `onClick` is
 * skipped.
 */
#include "platform/render/Components.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Scene.h"

namespace vintrel {

void Button::Press() const {
  if (const GameObject* o = gameObject()) o->scene().engine().NotePress(operation);
  if (onClick) onClick();
}

}  // namespace vintrel
