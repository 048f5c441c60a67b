#include "game/services/notifications/Notifications.h"

void Notifications::RemoveNotification(int id) {
    cancelledIds.push_back(id);
}
