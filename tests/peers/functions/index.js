// Callable test functions for the Functions emulator (tests/scripts/cloud_emulators.sh).
// They answer as the project's callables do: userLookup says whether an address belongs to
// a user ("known@example.com" stands for one), deleteAccount names the caller; both need a
// signed-in caller. echo gives back what it was sent, fail ends with a callable error.
const { onCall, HttpsError } = require("firebase-functions/v2/https");

function caller(request) {
  if (!request.auth) throw new HttpsError("unauthenticated", "sign in first");
  return request.auth;
}

exports.userLookup = onCall((request) => {
  caller(request);
  const email = String((request.data && request.data.email) || "");
  return { exists: email === "known@example.com" };
});

exports.deleteAccount = onCall((request) => ({ deleted: caller(request).uid }));

exports.echo = onCall((request) => ({ data: request.data, uid: caller(request).uid }));

exports.fail = onCall((request) => {
  caller(request);
  throw new HttpsError("not-found", "nothing under " + JSON.stringify(request.data));
});
