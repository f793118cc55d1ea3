/*
 * Keeps a tree of local poses and derives world poses from them on demand. Setters store local
 * values, converting world input through the parent first, then mark the whole subtree as changed;
 * world getters refresh stale caches from the ancestors down when next read. The marking pass also
 * puts watched transforms on a journal, so a watcher can visit just what moved and re-arm each
 * entry with ClearJournaled. SetParent updates both ends of the parent-child link before it
 * notifies the owning object.
 */
#include "platform/scene/Transform.h"

#include <algorithm>

#include "platform/scene/SceneObject.h"

namespace rv {

Transform::~Transform() {
    // Forcing the count to one makes the next Unwatch the last, so no journal keeps a pointer to a
    // destroyed transform, however many watches were open.
    watchers_ = 1;
    Unwatch();
}

void Transform::Watch(std::vector<Transform*>& journal) {
    // One journal pointer is held for all watches, so watchers of the same transform must share a
    // journal, and it must outlive them.
    journal_ = &journal;
    ++watchers_;
    // A new watcher hears of the transform once, as if it had just moved.
    if (!journaled_) {
        journaled_ = true;
        journal.push_back(this);
    }
}

void Transform::Unwatch() {
    // The zero test comes first so that an unmatched call cannot wrap the unsigned count.
    if (watchers_ == 0 || --watchers_ > 0) return;
    if (journaled_ && journal_) std::erase(*journal_, this);
    journaled_ = false;
    journal_ = nullptr;
}

void Transform::Revisit() {
    if (journal_ && !journaled_) {
        journaled_ = true;
        journal_->push_back(this);
    }
}

// Dirties the whole subtree, since each descendant's world pose depends on this one. A clean
// transform therefore has clean ancestors, which lets UpdateWorld test its own flag alone. The
// journaled_ flag limits a transform to one entry however often it moves before the watcher takes
// it off.
void Transform::MarkChanged() {
    dirty_ = true;
    hasChanged = true;
    ++version_;
    if (journal_ && !journaled_) {
        journaled_ = true;
        journal_->push_back(this);
    }
    for (Transform* c : children_) c->MarkChanged();
}

void Transform::UpdateWorld() const {
    if (!dirty_) return;
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    if (parent_) {
        // This call refreshes the parent, and through it the chain above, so it must precede the
        // direct reads of the parent's cached rotation and scale below.
        const Matrix4x4& p = parent_->localToWorldMatrix();
        localToWorld_ = p * local;
        worldPosition_ = p.MultiplyPoint3x4(localPosition_);
        // Normalizing at each level stops rounding errors from growing down a deep chain.
        worldRotation_ = (parent_->worldRotation_ * localRotation_).normalized();
        lossyScale_ = Vector3::Scale(parent_->lossyScale_, localScale_);
    } else {
        localToWorld_ = local;
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    dirty_ = false;
}

void Transform::SetLocalPosition(const Vector3& p) {
    localPosition_ = p;
    MarkChanged();
}

void Transform::SetLocalRotation(const Quaternion& r) {
    localRotation_ = r.normalized();
    MarkChanged();
}

void Transform::SetLocalScale(const Vector3& s) {
    localScale_ = s;
    MarkChanged();
}

Vector3 Transform::position() const {
    UpdateWorld();
    return worldPosition_;
}

Quaternion Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

Vector3 Transform::lossyScale() const {
    UpdateWorld();
    return lossyScale_;
}

// The reference points into the cache, so its contents change when the matrix is rebuilt after a
// move.
const Matrix4x4& Transform::localToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

void Transform::SetPosition(const Vector3& p) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    MarkChanged();
}

void Transform::SetRotation(const Quaternion& r) {
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r.normalized();
    MarkChanged();
}

// Sets both parts with a single MarkChanged, so the subtree is walked once and the version rises
// by one, not two.
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& r) {
    localPosition_ = parent_ ? parent_->InverseTransformPoint(p) : p;
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->rotation()) * r).normalized() : r.normalized();
    MarkChanged();
}

void Transform::SetForward(const Vector3& direction) {
    if (direction.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(direction, Vector3::up()));
}

Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    // Decomposed inverse is cheaper and more precise than a general matrix inverse.
    UpdateWorld();
    Vector3 local = Quaternion::Inverse(worldRotation_) * (p - worldPosition_);
    // Without a parent and at unit scale the division would change nothing. Otherwise, with no
    // rotation, position x 1 and scale 2, world x 5 gives (5 - 1) / 2 = 2.
    if (parent_ == nullptr && localScale_ == Vector3::one()) return local;
    Vector3 s = lossyScale_;
    if (std::fabs(s.x) < 1e-12f || std::fabs(s.y) < 1e-12f || std::fabs(s.z) < 1e-12f)
        return worldToLocalMatrix().MultiplyPoint3x4(p);
    return {local.x / s.x, local.y / s.y, local.z / s.z};
}

Vector3 Transform::InverseTransformVector(const Vector3& v) const { return worldToLocalMatrix().MultiplyVector(v); }

void Transform::Translate(const Vector3& delta, Space space) {
    // Self turns the delta by the rotation but does not scale it, so a step of 1 covers one world
    // unit even on an object scaled by 2.
    SetPosition(position() + (space == Space::Self ? TransformDirection(delta) : delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, Space space) {
    Quaternion q = Quaternion::Euler(eulerDegrees);
    // Multiplying on the right turns about the object's own axes; on the left, in the World
    // branch, about the world's.
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * q);
    else
        SetRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float degrees, Space space) {
    if (space == Space::Self)
        SetLocalRotation(localRotation_ * Quaternion::AngleAxis(degrees, axis));
    else
        SetRotation(Quaternion::AngleAxis(degrees, axis) * rotation());
}

void Transform::RotateAround(const Vector3& point, const Vector3& axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    // Rotates the offset from the pivot: pivot x 2, position x 3 and 180 degrees about up turn
    // offset 1 into -1, giving x 1.
    Vector3 p = point + q * (position() - point);
    SetPositionAndRotation(p, q * rotation());
}

void Transform::LookAt(const Vector3& target, const Vector3& worldUp) {
    Vector3 d = target - position();
    if (d.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, worldUp));
}

bool Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return true;
    // Walking up from the new parent catches both this transform itself and any of its
    // descendants; a null parent skips the loop.
    for (Transform* t = newParent; t; t = t->parent_)
        if (t == this) return false;
    // The world pose has to be read before the links change, while it still derives from the old
    // parent.
    Vector3 wp = position();
    Quaternion wr = rotation();
    Vector3 ws = lossyScale();
    if (parent_) {
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        if (parent_) {
            localPosition_ = parent_->InverseTransformPoint(wp);
            localRotation_ = (Quaternion::Inverse(parent_->rotation()) * wr).normalized();
            Vector3 ps = parent_->lossyScale();
            // World scale 6 under parent scale 2 becomes local 3; under a parent scale of about
            // zero the world value is kept, avoiding a division by zero.
            auto div = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            localScale_ = {div(ws.x, ps.x), div(ws.y, ps.y), div(ws.z, ps.z)};
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    MarkChanged();
    owner_->OnParentChanged();
    return true;
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

// Each path part is matched against direct children only, and the first match is final: "A/B"
// fails if the first A lacks a B, even when a later A has one. An empty path gives null.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->owner_->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        if (slash == std::string_view::npos) break;
        path.remove_prefix(slash + 1);
    }
    return const_cast<Transform*>(at == this ? nullptr : at);
}

Transform* Transform::FindDeep(std::string_view name) const {
    for (Transform* c : children_) {
        if (c->owner_->name() == name) return c;
        // A child's whole subtree is searched before its next sibling, so a deep match can win
        // over a shallower one further along.
        if (Transform* t = c->FindDeep(name)) return t;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    // The index counts positions with this transform already removed: moving A to 5 in [A, B, C]
    // clamps to 2 in [B, C] and gives [B, C, A].
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

// A transform counts as a child of itself here.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs a copy to iterate over.
    std::vector<Transform*> copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

}  // namespace rv
