#include "board/SwitchedOffGroups.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "circles/Blocks.h"

namespace vintrel {

namespace {

std::uint32_t Bits(float f) {
  std::uint32_t u = 0;
  std::memcpy(&u, &f, sizeof u);
  return u;
}

// One cell exactly as stored (0 and -0 apart), as the members' positions must be the same.
bool SameBits(Vec3 a, Vec3 b) {
  return Bits(a.x) == Bits(b.x) && Bits(a.y) == Bits(b.y) && Bits(a.z) == Bits(b.z);
}

// Moves of a member before its count-down reaches 0 (it wraps rather than overflowing).
std::uint64_t StepsToZero(const Blocks* block) {
  if (block == nullptr) return std::numeric_limits<std::uint64_t>::max();
  const auto left = static_cast<std::uint32_t>(block->Myvalue);
  return left == 0 ? std::uint64_t{1} << 32 : left;
}

}  // namespace

void SwitchedOffGroups::WriteBack() {
  if (!holding_) return;
  holding_ = false;
  stale_ = true;
  for (std::uint32_t g = 0; g < groupCount_; ++g) {
    const Group& group = groups_[g];
    for (const Member& m : group.members) {
      m.circle->DeferTo(nullptr);
      m.circle->SetPosition(group.at);
      const std::uint32_t moves = group.moved - m.joinedAt;
      if (m.block == nullptr || moves == 0) continue;
      // What that many calls of Changevalue leave, none of them reaching 0.
      m.block->Myvalue = static_cast<std::int32_t>(static_cast<std::uint32_t>(m.block->Myvalue) - moves);
      if (m.block->Mytext != nullptr) m.block->Mytext->number = m.block->Myvalue;
    }
  }
}

std::optional<std::size_t> SwitchedOffGroups::Copies(const GameObject& circle) const {
  if (stale_ || circle.deferredTo() == this) return std::nullopt;
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.single == &circle; }));
}

void SwitchedOffGroups::Appended(const GameObject& circle) {
  if (stale_) return;
  if (circle.deferredTo() == this) {
    stale_ = true;  // listed twice now
    return;
  }
  entries_.push_back({const_cast<GameObject*>(&circle), 0, circle.activeSelf()});
}

void SwitchedOffGroups::Erased(const GameObject& circle) {
  if (stale_) return;
  if (circle.deferredTo() == this) {
    WriteBack();
    return;
  }
  std::erase_if(entries_, [&](const Entry& e) { return e.single == &circle; });
  unmerged_ = true;
}

void SwitchedOffGroups::Cleared() {
  WriteBack();
  stale_ = true;
}

void SwitchedOffGroups::Refresh(const std::vector<GameObject*>& list) {
  // A group whose next move would bring a number to 0 lets its members die one by one.
  for (std::uint32_t g = 0; g < groupCount_ && !stale_; ++g) {
    if (!groups_[g].members.empty() && groups_[g].stepsLeft <= 1) stale_ = true;
  }
  if (stale_) {
    Rebuild(list);
    return;
  }
  if (SwitchedOffSingles()) unmerged_ = true;
  if (unmerged_) MergeNeighbours();
}

void SwitchedOffGroups::Move(std::uint32_t g, Vec3 to) {
  Group& group = groups_[g];
  group.at = to;
  ++group.moved;
  --group.stepsLeft;
}

// A circle may join a group while nothing can switch it back on or read it behind the group's
// back: switched off itself at the root of the scene, kept by no one else, its number not 1 (the
// next move would kill it), and showing that number, if at all, on itself.
bool SwitchedOffGroups::Join(GameObject& circle, Member& member) const {
  if (circle.deferredTo() != nullptr || circle.isTemplate() || circle.activeSelf() ||
      circle.parent() != nullptr) {
    return false;
  }
  member = {&circle, circle.GetComponent<Blocks>(), 0};
  if (member.block == nullptr) return true;
  if (static_cast<std::uint32_t>(member.block->Myvalue) == 1) return false;
  return member.block->Mytext == nullptr || member.block->Mytext->gameObject() == &circle;
}

// Circles switched off since they were listed become groups of their own.
bool SwitchedOffGroups::SwitchedOffSingles() {
  bool grouped = false;
  for (Entry& e : entries_) {
    if (e.single == nullptr || !e.wasActive || e.single->activeSelf()) continue;
    e.wasActive = false;
    GameObject& circle = *e.single;
    const auto listed =
        std::count_if(entries_.begin(), entries_.end(), [&](const Entry& o) { return o.single == &circle; });
    Member member;
    if (listed != 1 || !Join(circle, member)) continue;
    const std::uint32_t g = NewGroup(circle.position());
    Add(g, member);
    circle.DeferTo(this);
    e = {nullptr, g, false};
    holding_ = true;
    grouped = true;
  }
  return grouped;
}

// Groups at one cell with no single between them in the list become one: in the list their
// members have only other groups' members between them.
void SwitchedOffGroups::MergeNeighbours() {
  unmerged_ = false;
  open_.clear();
  bool merged = false;
  for (std::size_t k = 0; k < entries_.size(); ++k) {
    Entry& e = entries_[k];
    if (e.single != nullptr) {
      open_.clear();
      continue;
    }
    const Vec3 at = groups_[e.group].at;
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const auto& o) { return SameBits(o.first, at); });
    if (it == open_.end()) {
      open_.emplace_back(at, k);
      continue;
    }
    Entry& first = entries_[it->second];
    std::uint32_t keep = first.group;
    std::uint32_t gone = e.group;
    if (groups_[keep].members.size() < groups_[gone].members.size()) std::swap(keep, gone);
    Group& into = groups_[keep];
    Group& from = groups_[gone];
    for (Member m : from.members) {
      m.joinedAt = into.moved - (from.moved - m.joinedAt);
      into.members.push_back(m);
    }
    into.stepsLeft = std::min(into.stepsLeft, from.stepsLeft);
    from.members.clear();
    unused_.push_back(gone);
    first.group = keep;
    e.group = kMerged;
    merged = true;
  }
  if (merged)
    std::erase_if(entries_, [](const Entry& e) { return e.single == nullptr && e.group == kMerged; });
}

std::uint32_t SwitchedOffGroups::NewGroup(Vec3 at) {
  std::uint32_t g = 0;
  if (!unused_.empty()) {
    g = unused_.back();
    unused_.pop_back();
  } else {
    g = groupCount_++;
    if (groups_.size() < groupCount_) groups_.emplace_back();
  }
  Group& group = groups_[g];
  group.at = at;
  group.moved = 0;
  group.stepsLeft = std::numeric_limits<std::uint64_t>::max();
  group.members.clear();
  return g;
}

void SwitchedOffGroups::Add(std::uint32_t g, const Member& member) {
  Group& group = groups_[g];
  group.members.push_back({member.circle, member.block, group.moved});
  group.stepsLeft = std::min(group.stepsLeft, StepsToZero(member.block));
}

void SwitchedOffGroups::Rebuild(const std::vector<GameObject*>& list) {
  WriteBack();
  entries_.clear();
  for (std::uint32_t g = 0; g < groupCount_; ++g) groups_[g].members.clear();
  groupCount_ = 0;
  unused_.clear();
  // A circle listed twice is walked twice, so it stays single.
  sorted_.assign(list.begin(), list.end());
  std::sort(sorted_.begin(), sorted_.end());
  const auto listedOnce = [&](const GameObject* c) {
    const auto [from, to] = std::equal_range(sorted_.begin(), sorted_.end(), c);
    return to - from == 1;
  };
  open_.clear();  // the groups a switched-off circle may join: no single since they began
  for (GameObject* c : list) {
    Member member;
    if (!listedOnce(c) || !Join(*c, member)) {
      entries_.push_back({c, 0, c->activeSelf()});
      open_.clear();
      continue;
    }
    const Vec3 at = c->position();
    const auto it =
        std::find_if(open_.begin(), open_.end(), [&](const auto& o) { return SameBits(o.first, at); });
    std::uint32_t g = 0;
    if (it != open_.end()) {
      g = entries_[it->second].group;
    } else {
      g = NewGroup(at);
      open_.emplace_back(at, entries_.size());
      entries_.push_back({nullptr, g, false});
    }
    Add(g, member);
    c->DeferTo(this);
  }
  holding_ = groupCount_ > 0;
  stale_ = false;
  unmerged_ = false;
}

}  // namespace vintrel
