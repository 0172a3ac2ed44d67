// Rows of an option table for the tests of the page's modules, in the form
// of src/web/option_table_json.h; orPrevious joins a row to the choices of
// the row before it, as grix's own table does.
export function optionRows(entries) {
  const rows = [];
  for (const entry of entries) {
    const { orPrevious = false, value = null, completion = null, action = 'set', ...rest } = entry;
    rows.push({
      letter: null,
      long: null,
      action,
      value: value === null ? null : { en: value, ja: null },
      usage: { en: `usage of ${entry.letter ?? entry.long}`, ja: null },
      completion,
      group: orPrevious ? rows[rows.length - 1].group : rows.length,
      default: false,
      conversion: true,
      excludes: [],
      ...rest,
    });
  }
  return rows;
}
