// Where the build puts what the test suites and the benchmark use, and which
// browser they drive. One convention for all of them:
//   TRIVALIS_BUILD_DIR  the folder holding the presets' build folders
//                       (default: build/ of this checkout, as CMakePresets.json
//                       makes them: build/default and build/windows)
//   CHROMIUM            the browser to drive (default: Debian's /usr/bin/chromium)
import path from "node:path";
import { fileURLToPath } from "node:url";

export const ROOT = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const BUILD_DIR = path.resolve(process.env.TRIVALIS_BUILD_DIR ?? path.join(ROOT, "build"));

// The native (Linux) and the cross (Windows) build folders.
export const NATIVE = path.join(BUILD_DIR, "default");
export const WINDOWS = path.join(BUILD_DIR, "windows");

// The study page as the build assembles it (cmake: PAGE_FILE), in each
// preset's build folder; both presets assemble the same bytes. What the
// launcher and the offline download call the page is in constants.mjs.
export const BUILT_PAGE_NAME = "ZVR_Trivalis.html";
export const PAGE_FILE = path.join(NATIVE, "page", BUILT_PAGE_NAME);
export const WIN_PAGE_FILE = path.join(WINDOWS, "page", BUILT_PAGE_NAME);
export const EXE = path.join(NATIVE, "trivalis");
export const WIN_EXE = path.join(WINDOWS, "trivalis.exe");

export const CHROMIUM = process.env.CHROMIUM ?? "/usr/bin/chromium";
