// The zip writer as the web build copies it into the site, fflate's UMD
// build (web/node_modules/fflate/umd/index.js, smaller than its ES module):
// the worker imports it for its effect, which is self.fflate. For the type
// check alone; not part of the site.
import type * as Fflate from 'fflate';

declare global {
  var fflate: typeof Fflate;
}

export {};
