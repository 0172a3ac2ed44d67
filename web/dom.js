// @ts-check
// The elements of the page's markup (index.html) that the script works on,
// each found as the type of element the script needs: markup that lacks
// one is a fault of the page, which stops the script at once where it
// shows, not later at a property of null.

/**
 * @template {Element} T
 * @param {ParentNode} root
 * @param {string} selector
 * @param {{ new (): T, prototype: T }} type
 * @returns {T}
 */
export function part(root, selector, type) {
  const found = root.querySelector(selector);
  if (!(found instanceof type)) throw new Error(`the page's markup has no ${selector} of the kind the script needs`);
  return found;
}

/**
 * @template {Element} T
 * @param {string} id
 * @param {{ new (): T, prototype: T }} type
 * @returns {T}
 */
export function byId(id, type) {
  return part(document, `#${id}`, type);
}
