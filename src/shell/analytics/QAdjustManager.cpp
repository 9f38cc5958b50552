/*
 * Refuses initialisation by throwing a std::exception subtype, which
 * QAnalyticsController::InitManagers catches and logs.
 */
#include "shell/analytics/QAdjustManager.h"

#include <stdexcept>

namespace vellora {

void QAdjustManager::Init() { throw std::logic_error("QAdjustManager.Init is not implemented"); }

}  // namespace vellora
