#pragma once
// What each entry into the app asks of the session's services: the newest special event, and
// the update prompt may be offered again. The scene's start is an entry too.
namespace ok {

struct AppEntryServices {
    static void OnEnterTheApp();
    // At each scene's start: the push service with the deployment's id, asking for permission
    // only when the game decides, opening links outside the game, and showing what arrives
    // during play as an ordinary notification.
    static void SetUpPushNotifications();
};

}  // namespace ok
