#pragma once

namespace brevola {

// Whether a D-Bus session bus is there to reach without starting one: its address in
// DBUS_SESSION_BUS_ADDRESS, or the standard socket $XDG_RUNTIME_DIR/bus. Without either, the
// bus library would start a bus of its own (autolaunch) or wait for one, so the services that
// talk over it (notifications, the keyring) give up at once instead. Always true off Linux,
// where nothing here goes through D-Bus.
bool sessionBusReachable();

}  // namespace brevola
