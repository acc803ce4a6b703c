/** An amount in currency units with two decimals ("12.50"). */
export function amountText(amount: number): string {
  return amount.toFixed(2);
}
