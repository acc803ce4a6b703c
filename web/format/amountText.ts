/** An amount in currency units with two decimals, a blank and "$" (12.5 gives "12.50 $"). */
export function amountText(amount: number): string {
  return `${amount.toFixed(2)} $`;
}
