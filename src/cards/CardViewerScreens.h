#pragma once

namespace cnorda {

// Registers the card viewers StCard, ShStCard and StCardEx ("Purchase
// View") with the screen registry (called once from main).
void registerCardViewers();

// Sets the card print as the routine behind the purchase entry screens'
// "&Print" and F4, and the printing subsystem's card layouts it calls.
void installCardPrinting();

} // namespace cnorda
