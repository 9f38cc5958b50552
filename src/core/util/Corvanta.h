#pragma once

// The game's data and older callers name its types under Corvanta.Vellora; both spellings reach one type.
namespace vellora {}
namespace Corvanta {
namespace Vellora = ::vellora;
}
