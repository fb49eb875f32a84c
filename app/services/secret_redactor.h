#pragma once
// The rule lives in base/ so that the cloud clients use the same one.
#include "base/secret_redactor.h"
