// The current scene and the request for the next one.
#include "core/scene.h"

scene_id current_scene = scene_id::none;

namespace {
scene_id requested = scene_id::none;
}

void request_scene(scene_id next) { requested = next; }
scene_id requested_scene() { return requested; }
void clear_scene_request() { requested = scene_id::none; }
