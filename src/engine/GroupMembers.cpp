/*
 * Rebuilds each group's member list in table order. The lists are cleared first, so calling this
 * again does not duplicate members.
 */
#include "engine/GroupMembers.h"

namespace varnox {

void BuildGroupMembers(Document& doc) {
    for (ControlGroup& group : doc.groups) group.members.clear();
    for (Control& item : doc.items) {
        if (item.group) item.group->members.push_back(&item);
    }
}

}  // namespace varnox
