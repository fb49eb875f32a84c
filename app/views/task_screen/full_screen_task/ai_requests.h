#pragma once
// The task page's two AI sheets live with the other AI sheets; this header keeps the task
// page's includes as they were.

#include "views/ai/ai_how_to_modal.h"
#include "views/ai/ai_modal.h"
