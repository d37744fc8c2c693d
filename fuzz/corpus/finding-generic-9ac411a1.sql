SELECT 
  "c"."n………………………………………………………………………………………………………………………………………………………ame",
  count(*) AS FIELD_1
FROM
  "customer" "c" 
  LEFT OUTER JOIN "orders" "o" ON ("c"."id" = "o"."cust_id")
GROUP BY
  "c"."name"
ORDER BY
  "c"."name" DESC
