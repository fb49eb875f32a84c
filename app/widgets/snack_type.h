#pragma once

namespace brevola {

// The snackbar styles, in this order.
enum class SnackType { info, success, error };

}  // namespace brevola
