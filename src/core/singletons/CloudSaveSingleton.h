#pragma once
#include "core/singletons/PersistentSingleton.h"


namespace vellora {

// Base of the save manager: one registered T for the whole run, as every persistent manager.
template <class T>
class CloudSaveSingleton : public PersistentSingleton<T> {
public:
    static constexpr int DeserializationMaxAttempts = 5;
};

}  // namespace vellora
