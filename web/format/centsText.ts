/** An amount in cents as currency units with two decimals ("12.50"). */
export function centsText(cents: number): string {
  return (cents / 100).toFixed(2);
}
