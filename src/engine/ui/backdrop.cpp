/*
 * Keeps one shared list of the enabled backdrops, in a service type private to this code: enabling
 * appends, disabling removes, and Enabled drops dead references before it hands out a copy.
 */
#include "engine/ui/backdrop.h"

#include "engine/core/service.h"

#include <algorithm>

namespace engine {
namespace {

struct EnabledBackdrops {
    std::vector<Ref<Backdrop>> list;
};

} // namespace

REGISTER_COMPONENT(Backdrop);

std::vector<Ref<Backdrop>> Backdrop::Enabled() {
    std::vector<Ref<Backdrop>>& list = Service<EnabledBackdrops>().list;
    std::erase_if(list, [](const Ref<Backdrop>& each) { return !each; });
    return list;
}

void Backdrop::OnEnabled() {
    std::vector<Ref<Backdrop>>& list = Service<EnabledBackdrops>().list;
    // A backdrop already listed keeps its place and is not listed twice.
    if (std::ranges::find(list, Ref<Backdrop>(this)) == list.end())
        list.push_back(this);
}

void Backdrop::OnDisabled() {
    std::erase_if(Service<EnabledBackdrops>().list,
                  [this](const Ref<Backdrop>& each) { return !each || each.Get() == this; });
}

} // namespace engine
