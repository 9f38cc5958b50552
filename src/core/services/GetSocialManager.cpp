/*
 * Forwards requests about the social user to the installed service and keeps a copy of the current
 * user in `currentUser_`. Requests that take an error callback first pass NoService, which answers
 * them later when nothing is installed; the service's answers then refresh the copy after sign-in,
 * sign-up, reset and profile writes. User() prefers that copy, while the property getters read the
 * service directly. Connecting needs both Start and SetService, in either order. Login and Signup
 * pass their identity through Proven, which takes the session proof from BeamableManager.
 */
#include "core/services/GetSocialManager.h"

#include <openssl/evp.h>

#include <charconv>
#include <stdexcept>
#include <utility>

#include "core/services/BeamableManager.h"
#include "engine/Dispatcher.h"
#include "engine/Engine.h"
#include "engine/Guard.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "platform/config/Configuration.h"

namespace vellora {

namespace {


const platform::SocialUser NoUser;

std::string ValueOf(const platform::SocialProperties& properties, const std::string& key) {
    // Uses find because the map is const; an absent key and a stored empty value both come back as
    // an empty string.
    auto found = properties.find(key);
    return found == properties.end() ? std::string() : found->second;
}

// A stored level as an unsigned decimal; anything else reads as 0.
std::uint32_t StoredLevel(const std::string& text) {
    std::uint32_t value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be digits: "12" gives 12, while "12a" stops early, "-3" and "" do not
    // parse, and "4294967296" overflows, so all four give 0.
    if (error != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

std::string Md5Hex(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // EVP_Digest returns 1 on success; any other result throws, since the digest buffer could not
    // be relied on.
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_md5(), nullptr) != 1) {
        throw std::runtime_error("MD5 is not available");
    }
    static constexpr char digits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0x3f becomes "3f"; the 16 bytes of an MD5 digest give 32
        // digits.
        hex.push_back(digits[digest[i] >> 4]);
        hex.push_back(digits[digest[i] & 0x0f]);
    }
    return hex;
}

}  // namespace

// --- Component.



void GetSocialManager::Start() {
    if (!IsRegisteredInstance()) return;
    // Set even when no service is installed yet, so that a later SetService knows it may connect.
    started_ = true;
    if (service_) Connect();
}

// The client library initialises itself as the game starts; the gateway asks for that and is told when it is
// done.
void GetSocialManager::Connect() {
    // The listener is registered before Init is called, so the completion cannot come before
    // anyone listens for it. It does the work of a successful start, which is why the success
    // callback given to Init below is empty.
    service_->WhenInitialized(engine::Guard(*this, [this] {
        CacheCurrentUser();
        UpdateFollowingCount();
    }));
    if (!service_->IsInitialized()) {
        service_->Init({}, [](const std::string& message) {
            engine::Log::Error(std::string(DebugPrefix) + "The social client failed to initialise: " + message);
        });
    }
}


void GetSocialManager::SetService(std::shared_ptr<platform::SocialService> service) {
    // Installing the same service twice would run Connect again and register a second listener.
    if (service == service_) return;
    service_ = std::move(service);
    if (service_ && started_) Connect();
}

bool GetSocialManager::NoService(const ErrorAction& onError) const {
    if (service_) return false;
    // The error is posted instead of called directly, so a caller hears it only after its own
    // request has returned.
    engine::Dispatcher::Post(engine::Guard(*this, [onError] {
        if (onError) onError("No social service is installed");
    }));
    return true;
}

bool GetSocialManager::NoService(const Action& onError) const {
    // An empty Action must become an empty ErrorAction: a lambda wrapped around it would count as
    // set, pass the check before the call, and throw std::bad_function_call.
    return NoService(onError ? ErrorAction([onError](const std::string&) { onError(); }) : ErrorAction());
}

// --- Identity token.

std::string GetSocialManager::GenerateAuthenticationToken(std::int64_t beamableUserId) {
    auto salt = platform::Configuration::GetString(IdentitySaltKey, DefaultIdentitySalt);
    // The id follows the salt directly, so id 42 hashes the salt with "42" appended. The same id
    // gives the same token while the salt stays the same; changing the configured salt changes the
    // tokens.
    return Md5Hex(salt + std::to_string(beamableUserId));
}

platform::SocialIdentity GetSocialManager::GenerateUserIdentity(std::int64_t beamableUserId) {
    platform::SocialIdentity identity;
    identity.provider = getsocial_custom_identity_name;
    identity.userId = std::to_string(beamableUserId);
    identity.token = GenerateAuthenticationToken(beamableUserId);
    return identity;
}

platform::SocialIdentity GetSocialManager::Proven(platform::SocialIdentity identity) {
    const auto& backend = BeamableManager::Instance();
    // Id 0 stands for a client that is not ready, so an identity with user id "0" must not count
    // as a match.
    const bool ownAccount = identity.provider == getsocial_custom_identity_name && backend.userId() != 0 &&
                            identity.userId == std::to_string(backend.userId());
    // Assigned in both cases, so a proof the caller had already put in the identity is replaced or
    // emptied.
    identity.proof = ownAccount ? backend.SessionProof() : std::string();
    return identity;
}

// --- The current user.

void GetSocialManager::CacheCurrentUser() {
    if (service_ && service_->IsInitialized()) {
        // This is a copy: later changes in the service stay invisible to User() until the next
        // call here.
        currentUser_ = service_->CurrentUser();
    } else {
        currentUser_.reset();
    }
}

const platform::SocialUser& GetSocialManager::User() const {
    // The reference points into the cache, which the next CacheCurrentUser overwrites or drops, so
    // copy the user if it is needed across a request.
    if (currentUser_) return *currentUser_;
    return service_ ? service_->CurrentUser() : NoUser;
}

const platform::SocialProperties& GetSocialManager::PublicProperties() const {
    // Read from the service and not from `currentUser_`, so a change there shows before the cache
    // is refreshed.
    return (service_ ? service_->CurrentUser() : NoUser).publicProperties;
}

const platform::SocialProperties& GetSocialManager::PrivateProperties() const {
    return (service_ ? service_->CurrentUser() : NoUser).privateProperties;
}

bool GetSocialManager::ServiceReady() const { return service_ && service_->IsInitialized(); }

bool GetSocialManager::IsUserLoggedIn() const { return service_ && !service_->CurrentUser().anonymous; }

std::string GetSocialManager::GetPublicProperty(const std::string& property) const {
    return ValueOf(PublicProperties(), property);
}

std::string GetSocialManager::GetPrivateProperty(const std::string& property) const {
    return ValueOf(PrivateProperties(), property);
}

// --- Identity.

void GetSocialManager::Reset(Action onSuccessAction, ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->ResetUser(engine::Guard(*this, [this, onSuccessAction](const platform::SocialUser&) {
                            // Cached first, so that `onSuccessAction` already finds the new
                            // anonymous user through User().
                            CacheCurrentUser();
                            if (onSuccessAction) onSuccessAction();
                        }),
                        Relay(onErrorAction));
}

void GetSocialManager::Login(const platform::SocialIdentity& requested, Action onLoginAction,
                             ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    auto identity = Proven(requested);
    // Shared by the reset and the Init that follows, so a failure at either step goes through the
    // same recovery.
    auto failed = engine::Guard(*this, [this, onErrorAction](const std::string& message) {
        RecoverFromFailedLogin(message, onErrorAction);
    });
    service_->ResetClient(engine::Guard(*this, [this, identity, onLoginAction, failed] {
                              service_->Init(identity, engine::Guard(*this, [this, onLoginAction] {
                                                 // The cache is refreshed before the event and the
                                                 // callback, so listeners that call User() see the
                                                 // user who has just signed in.
                                                 CacheCurrentUser();
                                                 UserLoggedIn.Invoke();
                                                 if (onLoginAction) onLoginAction();
                                             }),
                                             failed);
                          }),
                          failed);
}

// A client left reset would refuse every later request, and the cached user would be the one signed out.
void GetSocialManager::RecoverFromFailedLogin(const std::string& message, const ErrorAction& onErrorAction) {
    auto report = [this, message, onErrorAction] {
        CacheCurrentUser();
        if (onErrorAction) onErrorAction(message);
    };
    // A client that is still initialised needs no new start; refreshing the cache and reporting is
    // enough.
    if (service_->IsInitialized()) {
        report();
        return;
    }
    // Init without an identity starts an anonymous client. Both outcomes end in `report`, so the
    // caller hears the original login message once, and a failure of this second start is only
    // logged. In that case CacheCurrentUser drops the cache if the client is not initialised.
    service_->Init(engine::Guard(*this, report), engine::Guard(*this, [report](const std::string& initError) {
                       engine::Log::Error(std::string(DebugPrefix) +
                                          "The social client failed to start again after a failed login: " + initError);
                       report();
                   }));
}

void GetSocialManager::Signup(const platform::SocialIdentity& requested, Action onSignupAction,
                              ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    if (!service_->CurrentUser().anonymous) {
        // Signup calls itself once the reset is done and then finds an anonymous user. It passes
        // on `requested` and not a proven identity, so the proof is taken from the backend session
        // at the time of sending.
        Reset(engine::Guard(*this, [this, requested, onSignupAction, onErrorAction] {
                  Signup(requested, onSignupAction, onErrorAction);
              }),
              onErrorAction);
        return;
    }
    auto identity = Proven(requested);
    auto failed = Relay(onErrorAction);
    // The cache follows the sign-up, so that `User` is the user now signed in (after a switch, another user).
    auto signedUp = engine::Guard(*this, [this, onSignupAction] {
        CacheCurrentUser();
        if (onSignupAction) onSignupAction();
        UserSignedUp.Invoke();
    });
    // The third argument handles a conflict, where another user already owns the identity: the
    // client then switches to that user. Both routes end in the same `signedUp` or `failed`, so
    // the caller cannot tell them apart.
    service_->AddIdentity(identity, signedUp,
                          engine::Guard(*this, [this, identity, signedUp, failed](const platform::SocialUser&) {
                              service_->SwitchUser(identity, signedUp, failed);
                          }),
                          failed);
}

// --- Profile writes.

void GetSocialManager::BatchUpdate(const platform::UserUpdate& update) {
    // Captures nothing of this component, so it needs no Guard, and it also serves as the error
    // callback for NoService.
    auto failed = [](const std::string& message) { engine::Log::Error(message); };
    if (NoService(failed)) return;
    service_->UpdateUser(update,
                         engine::Guard(*this, [this] {
                             engine::Log::Debug(std::string(DebugPrefix) + "Updated user data");
                             // Without this refresh UpdatePlayerLevel would go on comparing with
                             // the level held before the write.
                             CacheCurrentUser();
                         }),
                         failed);
}

void GetSocialManager::UpdatePublicProperty(const std::string& key, const std::string& value) {
    platform::UserUpdate update;
    update.publicProperties[key] = value;
    BatchUpdate(update);
}

void GetSocialManager::UpdatePrivateProperty(const std::string& key, const std::string& value) {
    platform::UserUpdate update;
    update.privateProperties[key] = value;
    BatchUpdate(update);
}

void GetSocialManager::UpdateUsername(const std::string& newUsername) {
    platform::UserUpdate update;
    update.displayName = newUsername;
    BatchUpdate(update);
}

// Stored as a public property, the kind GetUserProperty reads, so it can be looked up for other
// users too.
void GetSocialManager::UpdateAvatar(const std::string& newAvatarId) { UpdatePublicProperty("avatar", newAvatarId); }

void GetSocialManager::UpdateBio(const std::string& bio) { UpdatePublicProperty("bio", bio); }

void GetSocialManager::UpdateFollowersCount(std::uint64_t followersCount) {
    UpdatePublicProperty("vellora_followers", std::to_string(followersCount));
}

// A level is never negative, so a negative one is never written (not even over a missing "level").
void GetSocialManager::UpdatePlayerLevel(int level) {
    if (level < 0) return;
    const auto& stored = User().publicProperties;
    if (auto found = stored.find("level"); found != stored.end()) {
        // With "7" stored, levels 5 and 7 return here and 8 is written. Unreadable text counts as
        // 0, so level 0 is skipped but 1 replaces it, while a missing key lets even 0 be written.
        // The cast relies on the negative check above: -1 would turn into 4294967295 and pass as a
        // very high level.
        if (StoredLevel(found->second) >= static_cast<std::uint32_t>(level)) return;
    }
    UpdatePublicProperty("level", std::to_string(level));
}

void GetSocialManager::AddOnboardingProperties(const platform::SocialProperties& publicProperties,
                                               const platform::SocialProperties& privateProperties,
                                               Action onSuccessAction, ErrorAction onFailAction) {
    if (NoService(onFailAction)) return;
    platform::UserUpdate update;
    const auto& heldPublic = PublicProperties();
    const auto& heldPrivate = PrivateProperties();
    for (const auto& [key, value] : privateProperties) {
        // Tests for the key, not its value: a user holding an empty "bio" keeps it, and only
        // missing keys are added.
        if (!heldPrivate.count(key)) update.privateProperties[key] = value;
    }
    for (const auto& [key, value] : publicProperties) {
        if (!heldPublic.count(key)) update.publicProperties[key] = value;
    }
    // Sent even when both maps are empty, so `onSuccessAction` still gets its answer from the
    // service.
    service_->UpdateUser(update,
                         engine::Guard(*this, [this, onSuccessAction] {
                             if (onSuccessAction) onSuccessAction();
                             CacheCurrentUser();
                         }),
                         Relay(onFailAction));
}

// --- Other users.

void GetSocialManager::GetUserProperty(const std::string& propertyName, const std::string& userId,
                                       std::function<void(const std::string&)> onGetAction,
                                       ErrorAction onErrorAction) {
    if (NoService(onErrorAction)) return;
    service_->GetUser(userId,
                      engine::Guard(*this, [propertyName, onGetAction](const platform::SocialUser& user) {
                          // Only public properties are searched, and an absent one arrives as an
                          // empty string through the success callback, not as an error.
                          if (onGetAction) onGetAction(ValueOf(user.publicProperties, propertyName));
                      }),
                      Relay(onErrorAction));
}

}  // namespace vellora
