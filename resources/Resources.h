#pragma once
// The program's own resources (built-in language texts, printout templates,
// pictures of the shared windows) as Qt resources. They live in a static
// library, whose resource objects the linker would drop unless something
// refers to them: the program and every test that reads them calls
// InitResources() once before use.
// Resource numbers (see BuiltinLanguage) name the files under ":/rcdata".

namespace Resources {

// Registers the resources with Qt; calling it again does nothing.
void InitResources();

// The resource numbers of the built-in Polish language, in load order.
inline constexpr int BuiltinLanguage[] = {10302, 10002, 10202};

} // namespace Resources
