#pragma once
// The boot scene (build index 0): the boot object with its loading view and scene loader, the
// services object, and the singletons that live for the run.
bool BuildBootScene();
