#pragma once

namespace cnorda {

// The launcher's sale summary, recovery slip, debtor list and customer
// recovery slip buttons.
namespace RecoveryActions {

// Registers the buttons' commands with DistActions.
void registerActions();

} // namespace RecoveryActions
} // namespace cnorda
