// SDL sizes the canvas as its CSS size times emscripten_get_device_pixel_ratio(), when it is
// made and on every resize. This asks page.js instead, which caps the ratio so the canvas
// holds at most 1920 x 1080 pixels and the browser scales it to the page.
mergeInto(LibraryManager.library, {
  emscripten_get_device_pixel_ratio: function () {
    return Module.canvasPixelRatio ? Module.canvasPixelRatio() : (devicePixelRatio || 1);
  },
});
