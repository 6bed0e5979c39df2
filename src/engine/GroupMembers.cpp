#include "engine/GroupMembers.h"

namespace varnox {

void BuildGroupMembers(Document& doc) {
    for (MULTIDATA& group : doc.groups) group.members.clear();
    for (ITEM& item : doc.items) {
        if (item.group) item.group->members.push_back(&item);
    }
}

}  // namespace varnox
