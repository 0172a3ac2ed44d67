// How pictures are shown: at a whole zoom factor, without smoothing, the
// result in the four greys with its transparent pixels left clear over the
// checkerboard behind them.

// The greys of levels 0 to 3, as grix-view draws them; 4 is transparent.
const LEVEL_RGBA = [
  [0xff, 0xff, 0xff, 0xff],
  [0xaa, 0xaa, 0xaa, 0xff],
  [0x55, 0x55, 0x55, 0xff],
  [0x00, 0x00, 0x00, 0xff],
  [0x00, 0x00, 0x00, 0x00],
];

// The box each picture is shown in, in CSS pixels.
const BOX = 256;

// The size on the page: small pictures grow by a whole factor so that every
// pixel stays square; large ones shrink to the box.
export function displaySize(width, height) {
  const longest = Math.max(width, height, 1);
  const zoom = longest <= BOX ? Math.max(1, Math.floor(BOX / longest)) : BOX / longest;
  return { width: Math.max(1, Math.round(width * zoom)), height: Math.max(1, Math.round(height * zoom)) };
}

export function setDisplaySize(element, width, height) {
  const size = displaySize(width, height);
  element.style.width = `${size.width}px`;
  element.style.height = `${size.height}px`;
}

// preview: { width, height, step, levels } with levels a byte a pixel of
// the sampled picture (width and height divided by step, rounded up).
export function drawLevels(canvas, preview) {
  const width = Math.ceil(preview.width / preview.step);
  const height = Math.ceil(preview.height / preview.step);
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext('2d');
  const image = context.createImageData(width, height);
  const { data } = image;
  const { levels } = preview;
  for (let i = 0; i < levels.length; ++i) {
    const rgba = LEVEL_RGBA[Math.min(levels[i], 4)];
    data[i * 4] = rgba[0];
    data[i * 4 + 1] = rgba[1];
    data[i * 4 + 2] = rgba[2];
    data[i * 4 + 3] = rgba[3];
  }
  context.putImageData(image, 0, 0);
  setDisplaySize(canvas, preview.width, preview.height);
}
