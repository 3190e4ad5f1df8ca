// SPDX-License-Identifier: GPL-3.0-or-later
// Holding and repeating phone keys: a key is posted down when its first posting holder takes it and
// up when its last one lets go; the repeats follow the earliest holder.
#include "platform/window/HeldKeys.h"

#include <algorithm>

#include "platform/os/keytable.h"

namespace window {

namespace {

bool due(os::DWORD now, os::DWORD when) { return static_cast<int32_t>(now - when) >= 0; }

const os::PhoneKey* keyAt(int keyIndex)
{
    return keyIndex >= 0 && keyIndex < os::phoneKeyCount() ? &os::phoneKeys()[keyIndex] : nullptr;
}

}  // namespace

int HeldKeys::postingHolders(int keyIndex) const
{
    return static_cast<int>(std::count_if(holds_.begin(), holds_.end(), [&](const Hold& h) {
        return h.keyIndex == keyIndex && posts(h.holder);
    }));
}

void HeldKeys::press(int holder, int keyIndex, os::DWORD now)
{
    const os::PhoneKey* key = keyAt(keyIndex);
    if (key == nullptr || keyOf(holder) == keyIndex) return;
    release(holder);
    const bool first = postingHolders(keyIndex) == 0;
    holds_.push_back(Hold{holder, keyIndex, now + KEY_REPEAT_DELAY});
    if (posts(holder) && first) os::postPhoneKeyDown(*key);
}

void HeldKeys::release(int holder)
{
    auto it = std::find_if(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.holder == holder; });
    if (it == holds_.end()) return;
    const int keyIndex = it->keyIndex;
    holds_.erase(it);
    if (posts(holder) && postingHolders(keyIndex) == 0) os::postPhoneKeyUp(*keyAt(keyIndex));
}

void HeldKeys::releaseAll()
{
    while (!holds_.empty()) release(holds_.back().holder);
}

bool HeldKeys::held(int keyIndex) const
{
    return std::any_of(holds_.begin(), holds_.end(), [&](const Hold& h) { return h.keyIndex == keyIndex; });
}

int HeldKeys::keyOf(int holder) const
{
    for (const Hold& h : holds_) {
        if (h.holder == holder) return h.keyIndex;
    }
    return -1;
}

void HeldKeys::repeatDue(os::DWORD now)
{
    for (size_t i = 0; i < holds_.size(); ++i) {
        Hold& hold = holds_[i];
        if (!posts(hold.holder) || !due(now, hold.nextRepeat)) continue;
        // One holder repeats a key however many hold it: the first in the list.
        bool earlier = false;
        for (size_t j = 0; j < i; ++j) earlier = earlier || (holds_[j].keyIndex == hold.keyIndex && posts(holds_[j].holder));
        if (!earlier) os::postPhoneKeyDown(*keyAt(hold.keyIndex));
        // Missed repeats are not made up for.
        while (due(now, hold.nextRepeat)) hold.nextRepeat += KEY_REPEAT_INTERVAL;
    }
}

bool HeldKeys::nextRepeat(os::DWORD* when) const
{
    bool any = false;
    for (const Hold& h : holds_) {
        if (!posts(h.holder)) continue;
        if (!any || static_cast<int32_t>(h.nextRepeat - *when) < 0) *when = h.nextRepeat;
        any = true;
    }
    return any;
}

}  // namespace window
