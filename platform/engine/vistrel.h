// The whole engine in one include.
#ifndef PLATFORM_ENGINE_VISTREL_H_
#define PLATFORM_ENGINE_VISTREL_H_

#include "platform/engine/application.h"
#include "platform/engine/audio_engine.h"
#include "platform/engine/director.h"
#include "platform/engine/engine_log.h"
#include "platform/engine/event.h"
#include "platform/engine/event_dispatcher.h"
#include "platform/engine/event_listener.h"
#include "platform/engine/file_utils.h"
#include "platform/engine/geometry.h"
#include "platform/engine/glview.h"
#include "platform/engine/layer.h"
#include "platform/engine/node.h"
#include "platform/engine/ref.h"
#include "platform/engine/scene.h"
#include "platform/engine/scheduler.h"
#include "platform/engine/settings_store.h"
#include "platform/engine/sprite_frame.h"
#include "platform/engine/sprite_frame_cache.h"
#include "platform/engine/texture2d.h"
#include "platform/engine/texture_cache.h"

#endif  // PLATFORM_ENGINE_VISTREL_H_
